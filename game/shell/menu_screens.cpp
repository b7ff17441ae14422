// MenuScreens: which screen and controls are shown, what a press does, what the tiles show.
#include "shell/menu_screens.h"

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

Screen MenuScreens::screen_shown() const {
    if (main_.bomber->flag == 1 || main_.runs_under_way > 0) return Screen::None;
    return screen_at_aircraft();
}

Screen MenuScreens::screen_at_aircraft() const {
    const Vec2 at = main_.bomber->global_position();
    if (at == kTitlePlace) return Screen::Title;
    if (at == kMainMenuPlace) return Screen::MainMenu;
    if (at == kMissionSelectPlace) return Screen::MissionSelect;
    return Screen::None;
}

std::vector<Button*> MenuScreens::controls_shown() const {
    const Screen shown = screen_shown();
    std::vector<Button*> out;
    if (shown == Screen::None) {
        // A flight's own controls: its pause button, or the pause card's while it offers them.
        if (pause_offered) {
            for (Button* b : controls) {
                if (b->parent == pause_controls) out.push_back(b);
            }
        } else if (!paused && main_.pausable()) {
            out.push_back(pause_button);
        }
        return out;
    }
    for (Button* b : controls) {
        if (control_screens.at(b) == shown && b->visible_in_tree()) out.push_back(b);
    }
    return out;
}

bool MenuScreens::press(const std::string& control) {
    Button* button = nullptr;
    for (Button* b : controls_shown()) {
        if (b->control == control) button = b;
    }
    if (!button) return false;

    if (control == "start") main_.on_start_pressed();
    else if (control == "missions") main_.on_missions_pressed();
    else if (control == "back") main_.on_back_pressed();
    else if (control.rfind("link:", 0) == 0) main_.on_link_pressed(std::stoi(control.substr(5)));
    else if (button->kind() == NodeKind::Switch) {
        // The main menu's switch tells the trace; the pause card's copy shows the same.
        Switch& sw = control == "music" ? *music_switch : *sound_switch;
        sw.set_shown(!sw.on);
        (control == "music" ? pause_music : pause_sound)->on = sw.on;
        if (&sw == music_switch) main_.on_music_switch(sw.on);
        else main_.on_game_sound_switch(sw.on);
    }
    else if (control.rfind("mission:", 0) == 0) main_.fly_mission(std::stoi(control.substr(8)));
    else if (control == "retry") main_.fly_mission(main_.progress.retry_mission);
    else if (control == "watch") {}  // the game holds the world while the front end replays the crash
    else if (control == "survival") main_.start_survival();
    return true;
}

Vec2 MenuScreens::place_in_view(const Node& control) const {
    const Camera& camera = *main_.bomber->camera;
    if (rides(control, camera)) return camera.to_screen(camera.global_position()) + (control.global_position() - camera.global_position());
    return camera.to_screen(control.global_position());
}

Vec2 MenuScreens::size_in_view(const Button& control) const {
    return rides(control, *main_.bomber->camera) ? control.size : control.size * main_.bomber->camera->shown_zoom;
}

void MenuScreens::level_buttons_modulate(double cleared) {
    for (std::size_t i = 0; i < mission_buttons.size(); ++i) {
        const double k = static_cast<double>(i + 1);
        Button& b = *mission_buttons[i];
        b.set_modulate(cleared >= k - 1 ? 1.0 : 0.5);
        // The shading says open or locked; the badge says which are done and which is next.
        b.badge = cleared >= k ? "badge_cleared" : cleared >= k - 1 ? "badge_next" : "badge_locked";
    }
}

void MenuScreens::show_checkpoints() {
    for (std::size_t i = 0; i < checkpoint_lines.size(); ++i) {
        const int k = static_cast<int>(i + 1);
        const MissionScript* script = main_.services.missions ? main_.services.missions->find(k) : nullptr;
        const int phase = main_.checkpoint(k);
        Label& line = *checkpoint_lines[i];
        // A mission shows how far it has got once a run of it has kept a phase, and the one
        // just left shows it even at its first phase: it is where the retry begins.
        if (!script || (phase == 0 && k != main_.progress.retry_mission)) {
            line.set_text(" ");
            continue;
        }
        line.set_text(main_.words.phase({std::to_string(phase + 1), std::to_string(script->phases.size())}));
    }
}

void MenuScreens::show_high_score() { main_.bomber->highscore->set_text(main_.words.high_score({whole_text(main_.score)})); }

void MenuScreens::offer_retry(int k, bool watch) {
    retry_button->visible = k > 0;
    watch_button->visible = k > 0 && watch;
    if (k > 0) retry_button->caption = main_.words.retry({std::to_string(k)});
}

void MenuScreens::show_pause_controls(bool offered) {
    pause_offered = offered;
    pause_controls->visible = offered;
    // The card's switches show what the main menu's show.
    pause_music->on = music_switch->on;
    pause_sound->on = sound_switch->on;
    pause_button->visible = false;
}

}  // namespace sortie
