// Start-up and the menu screens: the logo, the title, the main menu and mission select.
#include <algorithm>
#include <cmath>

#include "flight/flight_view.h"
#include "engine/content_error.h"
#include "shell/main2d.h"
#include "shell/settings.h"

namespace sortie {
namespace {

constexpr double kBurstJolt = 14;          // a burst's shake, screen pixels at first...
constexpr int kBurstJoltTicks = 18;        // ...dying away over 0.3 s
constexpr double kCrashJolt = 22;          // a crash's
constexpr int kCrashJoltTicks = 30;
constexpr int kCardAfterCrashTicks = 45;   // GAME OVER is drawn 0.75 s after the crash's card is up
constexpr double kGunFlashSeconds = 0.15;  // a gun's flash and tracer, after it fires
constexpr double kGroundLine = 2420;       // the ground's and the sea's surface, where the guns stand
constexpr double kBurstFoot = kGroundLine - kTuning.bombs.explode_height;  // from where a bomb bursts down to the ground line

}  // namespace

void Main2D::check_prefabs(const SpawnTable& spawns, const PrefabLibrary& library, const std::string& path) {
    for (const SpawnKind& kind : spawns.kinds) {
        if (!library.find(kind.prefab)) {
            throw ContentError(path, 0, 0, "damaged asset: " + path + ": no prefab '" + kind.prefab + "', which the game spawns");
        }
    }
}

Task Main2D::startup() {
    logo->play("Logo");
    co_await wait(2);
    world.remove(logo->handle);
    logo = nullptr;
    title_card->visible = true;
    load_game();
    apply_stored_switch(*music_switch, musicsound, &Main2D::on_music_switch);
    apply_stored_switch(*sound_switch, gamesound, &Main2D::on_game_sound_switch);
    level_buttons_modulate(llc);
    loaded = true;
}

void Main2D::apply_stored_switch(Switch& sw, double stored, void (Main2D::*handler)(bool)) {
    // Values other than 0 and 1 leave the switch and its volumes as they are.
    if (stored != 1 && stored != 0) return;
    sw.set_shown(stored == 1);
    (this->*handler)(stored == 1);
}

void Main2D::show_high_score() { bomber->highscore->set_text("Survival Highscore: " + whole_text(score)); }

void Main2D::on_start_pressed() {
    for (const SpawnKind& kind : services.spawn_table.kinds) prefabs[kind.prefab] = services.prefabs.find(kind.prefab);
    background_music(1);
    bomber->move_to(kMainMenuPlace);
    if (!loaded) {
        load_game();
        level_buttons_modulate(llc);
        loaded = true;
    }
    show_high_score();
}

void Main2D::on_missions_pressed() {
    bomber->move_to(kMissionSelectPlace);
    bomber->highscore->set_text(" ");
}

void Main2D::on_back_pressed() {
    bomber->move_to(kMainMenuPlace);
    show_high_score();
}

void Main2D::on_link_pressed(int link) {
    const char* url = settings::kLinks[link - 1];
    if (world.trace.on()) world.trace.emit("url", {{"url", url}});
    services.browser.open_url(url);
}

void Main2D::level_buttons_modulate(double cleared) {
    for (int k = 1; k <= kMissionCount; ++k) {
        Button& b = *mission_buttons[k - 1];
        b.set_modulate(cleared >= k - 1 ? 1.0 : 0.5);
        // The shading says open or locked; the badge says which are done and which is next.
        b.badge = cleared >= k ? "badge_cleared" : cleared >= k - 1 ? "badge_next" : "badge_locked";
    }
}

Screen Main2D::screen_at_aircraft() const {
    const Vec2 at = bomber->global_position();
    if (at == kTitlePlace) return Screen::Title;
    if (at == kMainMenuPlace) return Screen::MainMenu;
    if (at == kMissionSelectPlace) return Screen::MissionSelect;
    return Screen::None;
}

std::vector<Button*> Main2D::controls_shown() const {
    const Screen shown = screen_shown();
    std::vector<Button*> out;
    if (shown == Screen::None) {
        // A flight's own controls: its pause button, or the pause card's while it offers them.
        if (pause_offered) {
            for (Button* b : controls) {
                if (b->parent == pause_controls) out.push_back(b);
            }
        } else if (!paused && pausable()) {
            out.push_back(pause_button);
        }
        return out;
    }
    for (Button* b : controls) {
        if (control_screens.at(b) == shown && b->visible_in_tree()) out.push_back(b);
    }
    return out;
}

bool Main2D::press(const std::string& control) {
    Button* button = nullptr;
    for (Button* b : controls_shown()) {
        if (b->control == control) button = b;
    }
    if (!button) return false;

    if (control == "start") on_start_pressed();
    else if (control == "missions") on_missions_pressed();
    else if (control == "back") on_back_pressed();
    else if (control.rfind("link:", 0) == 0) on_link_pressed(std::stoi(control.substr(5)));
    else if (button->kind() == NodeKind::Switch) {
        // The main menu's switch tells the trace; the pause card's copy shows the same.
        Switch& sw = control == "music" ? *music_switch : *sound_switch;
        sw.set_shown(!sw.on);
        (control == "music" ? pause_music : pause_sound)->on = sw.on;
        if (&sw == music_switch) on_music_switch(sw.on);
        else on_game_sound_switch(sw.on);
    }
    else if (control.rfind("mission:", 0) == 0) fly_mission(std::stoi(control.substr(8)));
    else if (control == "retry") fly_mission(retry_mission);
    else if (control == "watch") {}  // the game holds the world while the front end replays the crash
    else if (control == "survival") start_survival();
    return true;
}

void Main2D::tap() {
    playupsound();
    bomber->tap();
}

void Main2D::fly_mission(int k) {
    const bool another_run = runs_under_way > 0;
    start_mission(k);
    if (another_run || runner.routines.empty()) return;   // refused, or closed
    mission_flying = k;
    ++attempts[static_cast<std::size_t>(k - 1)];
    retry_mission = 0;
    retry_button->visible = false;
    watch_button->visible = false;
    crash_sight.known = false;
}

void Main2D::physics_tick(double dt) {
    bomber->physics_tick(dt);
    if (runs_under_way == 0) mission_flying = 0;
    if (mission_flying > 0 && bomber->flag == 1) ++ticks_flown[static_cast<std::size_t>(mission_flying - 1)];
    pause_button->visible = !paused && pausable();
    for (Bomb* bomb : bombs) bomb->physics_tick(dt);
    draw_bombs();
    if (bomber->flag != seen_flag_ || bomber->crash != seen_crash_) {
        if (bomber->crash && !seen_crash_ && bomber->flag == 1) {
            note_crash_sight();
            jolt(kCrashJolt, kCrashJoltTicks);
        }
        seen_flag_ = bomber->flag;
        seen_crash_ = bomber->crash;
        if (world.trace.on()) world.trace.emit("aircraft", {{"flag", seen_flag_}, {"crash", seen_crash_}});
    }
    // On a menu screen the aircraft stands behind the controls; it shows only away from them.
    const bool away_from_menus = screen_shown() == Screen::None;
    bomber->sprite->visible = away_from_menus;
    // A narration line belongs to the flight: never drawn over a closing card, nor over a menu
    // (mission 3 keeps its last line after a crash, unseen until the next start clears it).
    const bool card_up = passed_overlay->position.y != kTuning.hidden_y || gameover_overlay->position.y != kTuning.hidden_y;
    bomber->instructions->visible = away_from_menus && !card_up;
    // The crash is seen whole, its fire and fall, before GAME OVER is drawn beside it.
    card_ticks_ = gameover_overlay->position.y != kTuning.hidden_y ? card_ticks_ + 1 : 0;
    gameover_overlay->visible = card_ticks_ == 0 || card_ticks_ > kCardAfterCrashTicks;
    draw_flak();
    frame_view(dt, away_from_menus);
    shake_view();
}

void Main2D::draw_flak() {
    std::size_t used = 0;
    for (const Node* n : world.root().children) {
        if (n->kind() != NodeKind::Body || n->name != "AckAckShell") continue;
        const Sprite* shell = nullptr;
        for (const Node* child : n->children) {
            if (child->kind() == NodeKind::Sprite) shell = static_cast<const Sprite*>(child);
        }
        if (!shell || shell->anim_time > kGunFlashSeconds) continue;
        // The shell's first tick: its gun fires.
        if (shell->anim_time < kTickSeconds / 2) flak_sound->play();
        if (used == gun_flashes.size()) continue;
        const GunFlash& g = gun_flashes[used++];
        const Vec2 at = n->global_position();
        const double fade = 1 - shell->anim_time / kGunFlashSeconds;
        g.flash->position = {at.x, kGroundLine};
        g.flash->anim_time = 0;
        g.flash->modulate.a = static_cast<std::uint8_t>(255 * fade);
        g.flash->visible = true;
        g.tracer->position = {at.x, (kGroundLine + at.y) / 2};
        g.tracer->size = {5, std::max(0.0, kGroundLine - at.y)};
        g.tracer->color.a = static_cast<std::uint8_t>(150 * fade);
        g.tracer->visible = true;
    }
    for (; used < gun_flashes.size(); ++used) gun_flashes[used].flash->visible = gun_flashes[used].tracer->visible = false;
}

void Main2D::jolt(double size, int ticks) {
    ++jolts;
    shake_size_ = size;
    shake_length_ = shake_ticks_ = ticks;
}

void Main2D::shake_view() {
    Camera& camera = *bomber->camera;
    if (shake_ticks_ <= 0) {
        camera.jolt = {};
        return;
    }
    // A few quick swings, each smaller than the last; counted from the shake's own ticks, so the
    // game's random numbers are left alone.
    const double left = static_cast<double>(shake_ticks_) / shake_length_;
    const double swing = shake_size_ * left * left;
    const int phase = shake_length_ - shake_ticks_;
    camera.jolt = {swing * std::sin(phase * 2.1), swing * std::cos(phase * 2.9)};
    --shake_ticks_;
}

void Main2D::draw_bombs() {
    for (std::size_t i = 0; i < bombs.size(); ++i) {
        Bomb& bomb = *bombs[i];
        Sprite& picture = *bomb.sprite;
        // An idle bomb waits where it stopped, out of the picture until its next release.
        if (!bomb.togbom) {
            picture.visible = false;
            picture.offset = {};
            continue;
        }
        picture.scale = 1;
        if (bomb.anim == "fall") {
            // From under the aircraft back to the line it falls on, as the ground scrolls by.
            const double drop = kTuning.bombs.explode_height - bomb.released_from;
            const double left = drop > 0 ? std::clamp((kTuning.bombs.explode_height - bomb.position.y) / drop, 0.0, 1.0) : 0.0;
            picture.offset = {(kFlightStartPlace.x - bomb.position.x) * left, 0};
            picture.visible = true;
            continue;
        }
        // The bomb itself falls on out of the world; its burst stays where it began, and what
        // it covers shows the damage.
        // Drawn bigger the farther the view has pulled back, so that it reads at any zoom, with
        // the weight of a shake; what it covers, at that size, shows the damage.
        picture.scale = burst_scale(bomber->camera->shown_zoom);
        if (bomb.burst_at == 0) {
            bomb.burst_at = bomb.position.y;
            show_damage(bomb.position.x, kTuning.bombs.blast_half_width * picture.scale);
            jolt(kBurstJolt, kBurstJoltTicks);
        }
        // The picture grows about its foot, which stays on the line the bomb burst on.
        picture.offset = {0, bomb.burst_at - bomb.position.y - kBurstFoot * (picture.scale - 1)};
        picture.visible = picture.anim_time < kTuning.bombs.blast_seconds;
    }
}

void Main2D::show_damage(double blast_x, double half_width) {
    for (Node* n : world.root().children) {
        if (n->kind() != NodeKind::Body || !is_bomb_target(services.spawn_table, n->name) ||
            !blast_covers(static_cast<Body&>(*n), blast_x, half_width)) {
            continue;
        }
        for (Node* child : n->children) {
            if (child->kind() == NodeKind::Sprite) static_cast<Sprite*>(child)->play("damaged");
        }
    }
}

void Main2D::frame_view(double dt, bool menus_away) {
    // The flight zone lies right of the menus; the aircraft stands there during a flight and
    // its closing sequences.
    const Vec2 aircraft = bomber->global_position();
    if (aircraft.x >= kFlightZoneLeft) {
        // A falling bomb's burst is kept in view.
        const bool bomb_in_play = bombs[0]->sprite->visible || bombs[1]->sprite->visible;
        const double leftmost = bomb_in_play ? kTuning.bombs.fall_x - kTuning.bombs.blast_half_width - 20 : flight_view_right();
        frame_flight_view(*bomber->camera, aircraft, leftmost, dt);
    } else {
        frame_menu_view(*bomber->camera);
    }
    if (menus_away != in_flight_view_) show_menus(!menus_away);
}

void Main2D::show_menus(bool shown) {
    const bool menus_away = !shown;
    in_flight_view_ = menus_away;
    menus->visible = shown;
    lay_out_gauges(menus_away);
    // What flies past is drawn across the whole flight view, but never over a menu.
    for (Node* n : world.root().children) {
        if (n->kind() != NodeKind::Body || n == bomber) continue;
        for (Node* child : n->children) {
            if (child->kind() == NodeKind::Sprite) static_cast<Sprite*>(child)->clip_left = menus_away ? -1e300 : kFlightZoneLeft;
        }
    }
    spawns.clip_left = menus_away ? -1e300 : kFlightZoneLeft;
}

}  // namespace sortie
