// Start-up and the menu screens: the logo, the title, the main menu and mission select.
#include <cmath>

#include "shell/main2d.h"
#include "shell/settings.h"

namespace sortie {

const std::array<const char*, 23> Main2D::kPrefabNames = {
    "Missile",  "Ground",    "Water",     "Cloud1",      "Cloud2",     "Cloud3",
    "Cloud4",   "Greentree1", "Greentree2", "Bush",      "Tankteam",   "Destroyer",
    "Deadtree1", "Deadtree2", "Deadtree3", "Tankteam2",  "AckAckShell", "Artillery",
    "BuildingwithFlag", "TrackedAAGun", "Gunboat", "House", "Bunker"};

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
    for (const char* name : kPrefabNames) prefabs[name] = services.prefabs.find(name);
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
    for (int k = 1; k <= 16; ++k) mission_buttons[k - 1]->set_modulate(cleared >= k - 1 ? 1.0 : 0.5);
}

Screen Main2D::screen_shown() const {
    // While a run is under way no screen answers, even when its closing sequence stands the
    // aircraft at a menu place (a crash at the end of mission 1 follows its pass there).
    if (bomber->flag == 1 || runs_under_way > 0) return Screen::None;
    const Vec2 at = bomber->global_position();
    if (at == kTitlePlace) return Screen::Title;
    if (at == kMainMenuPlace) return Screen::MainMenu;
    if (at == kMissionSelectPlace) return Screen::MissionSelect;
    return Screen::None;
}

bool Main2D::press(const std::string& control) {
    const Screen shown = screen_shown();
    Button* button = nullptr;
    for (Button* b : controls) {
        if (b->control == control && b->screen == static_cast<int>(shown) && b->visible_in_tree()) button = b;
    }
    if (!button || shown == Screen::None) return false;

    if (control == "start") on_start_pressed();
    else if (control == "missions") on_missions_pressed();
    else if (control == "back") on_back_pressed();
    else if (control.rfind("link:", 0) == 0) on_link_pressed(std::stoi(control.substr(5)));
    else if (button->kind() == NodeKind::Switch) {
        auto& sw = static_cast<Switch&>(*button);
        sw.set_shown(!sw.on);
        if (&sw == music_switch) on_music_switch(sw.on);
        else on_game_sound_switch(sw.on);
    }
    else if (control.rfind("mission:", 0) == 0) start_mission(std::stoi(control.substr(8)));
    else if (control == "survival") start_survival();
    return true;
}

void Main2D::tap() {
    playupsound();
    bomber->tap();
}

void Main2D::physics_tick(double dt) {
    bomber->physics_tick(dt);
    for (Bomb* bomb : bombs) {
        bomb->physics_tick(dt);
        // An idle bomb waits where it stopped, out of the picture until its next release.
        bomb->sprite->visible = bomb->togbom;
    }
    if (bomber->flag != seen_flag_ || bomber->crash != seen_crash_) {
        seen_flag_ = bomber->flag;
        seen_crash_ = bomber->crash;
        if (world.trace.on()) world.trace.emit("aircraft", {{"flag", seen_flag_}, {"crash", seen_crash_}});
    }
    // On a menu screen the aircraft stands behind the controls; it shows only away from them.
    const bool away_from_menus = screen_shown() == Screen::None;
    bomber->sprite->visible = away_from_menus;
    // A narration line belongs to the flight: never drawn over a closing card, nor over a menu
    // (mission 3 keeps its last line after a crash, unseen until the next start clears it).
    const bool card_up = passed_overlay->position.y != kOverlayHidden || gameover_overlay->position.y != kOverlayHidden;
    bomber->instructions->visible = away_from_menus && !card_up;
}

}  // namespace sortie
