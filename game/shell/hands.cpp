// In the player's hands: what the pause card offers (go on, quit, the sound switches), a quit
// that ends the run under way at once, mission select's retry of the last mission that crashed
// or was left, each tile's kept checkpoint, and the flight's own account on its pass card.
#include <cmath>
#include <cstdio>

#include "shell/main2d.h"

namespace sortie {

namespace {

// Whether `control` rides the camera (the flight's own controls) rather than standing in the world.
bool rides(const Node& control, const Camera& camera) {
    for (const Node* n = control.parent; n; n = n->parent) {
        if (n == &camera) return true;
    }
    return false;
}

}  // namespace

Vec2 Main2D::place_in_view(const Node& control) const {
    const Camera& camera = *bomber->camera;
    if (rides(control, camera)) return camera.to_screen(camera.global_position()) + (control.global_position() - camera.global_position());
    return camera.to_screen(control.global_position());
}

Vec2 Main2D::size_in_view(const Button& control) const {
    return rides(control, *bomber->camera) ? control.size : control.size * bomber->camera->shown_zoom;
}

void Main2D::show_pause_controls(bool offered) {
    pause_offered = offered;
    pause_controls->visible = offered;
    // The card's switches show what the main menu's show.
    pause_music->on = music_switch->on;
    pause_sound->on = sound_switch->on;
    pause_button->visible = false;
}

void Main2D::quit_run() {
    crash_sight.known = false;   // a quit is no crash: nothing to watch
    if (!runner.routines.empty()) runner.quit();
    else if (!survival.routines.empty()) survival.quit();
    // The menu is there at once, for a press before the next tick draws it.
    show_menus(true);
}

void Main2D::mission_left(int k) {
    retry_mission = k;
    retry_focus_due = true;
    retry_button->caption = "RETRY " + std::to_string(k);
    retry_button->visible = true;
    watch_button->visible = crash_sight.known;
    show_checkpoints();
}

void Main2D::note_crash_sight() {
    const Vec2 at = bomber->global_position() + bomber->box.centre;
    double nearest = 1e300;
    crash_sight.known = false;
    for (Node* n : world.root().children) {
        if (n->kind() != NodeKind::Body || n == bomber) continue;
        const auto& body = static_cast<const Body&>(*n);
        if ((body.layers & bomber->mask) == 0 || body.box.half.x <= 0) continue;
        const Vec2 centre = body.global_position() + body.box.centre;
        // The gap between the two boxes, 0 when they touch.
        const double gap_x = std::max(0.0, std::abs(centre.x - at.x) - body.box.half.x - bomber->box.half.x);
        const double gap_y = std::max(0.0, std::abs(centre.y - at.y) - body.box.half.y - bomber->box.half.y);
        const double gap = gap_x + gap_y;
        if (gap >= nearest || gap > 40) continue;
        nearest = gap;
        crash_sight = {true, world.scheduler.now(), centre, body.box.half, body.velocity};
    }
}

void Main2D::show_checkpoints() {
    for (int k = 1; k <= kMissionCount; ++k) {
        const MissionScript* script = services.missions ? services.missions->find(k) : nullptr;
        const int phase = checkpoint(k);
        Label& line = *checkpoint_lines[static_cast<std::size_t>(k - 1)];
        // A mission shows how far it has got once a run of it has kept a phase, and the one
        // just left shows it even at its first phase: it is where the retry begins.
        if (!script || (phase == 0 && k != retry_mission)) {
            line.set_text(" ");
            continue;
        }
        line.set_text("phase " + std::to_string(phase + 1) + "/" + std::to_string(script->phases.size()));
    }
}

std::string Main2D::flight_told(int k) const {
    const MissionScript* script = services.missions ? services.missions->find(k) : nullptr;
    const int tries = attempts[static_cast<std::size_t>(k - 1)];
    const long seconds = ticks_flown[static_cast<std::size_t>(k - 1)] / 60;
    char flown[32];
    std::snprintf(flown, sizeof flown, "%ld:%02ld", seconds / 60, seconds % 60);
    return std::to_string(tries) + (tries == 1 ? " attempt, " : " attempts, ") + flown + " flown, " +
           std::to_string(script ? script->phases.size() : 0) + " phases";
}

}  // namespace sortie
