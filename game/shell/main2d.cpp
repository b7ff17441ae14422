// Main2D: the start-up, the menus' actions, the tap, a mission's start and end as the player
// meets them, and the world's tick; the rest is its parts' (shell/main2d.h lists them).
#include "shell/main2d.h"

#include "ads/ad_manager.h"
#include "engine/content_error.h"
#include "shell/settings.h"

namespace sortie {

// Builds the scene: the aircraft and what it carries, the bombs, the cards, every screen's
// controls (shell/scene.cpp).
void build_scene(World& world, Main2D& main);

Main2D::Main2D(World& w, Services s) : world(w), services(s) {
    build_scene(world, *this);
    spawns.aircraft = bomber;
    spawns.clip_left = kFlightZoneLeft;
}

void Main2D::check_prefabs(const SpawnTable& spawns, const PrefabLibrary& library, const std::string& path) {
    for (const SpawnKind& kind : spawns.kinds) {
        if (!library.find(kind.prefab)) {
            throw ContentError(path, 0, 0, "damaged asset: " + path + ": no prefab '" + kind.prefab + "', which the game spawns");
        }
    }
}

Task Main2D::startup() {
    co_await owned_by(routines);
    screens.logo->play("Logo");
    co_await wait(2);
    world.remove(screens.logo->handle);
    screens.logo = nullptr;
    screens.title_card->visible = true;
    load_game();
    apply_stored_switch(*screens.music_switch, musicsound, &Main2D::on_music_switch);
    apply_stored_switch(*screens.sound_switch, gamesound, &Main2D::on_game_sound_switch);
    level_buttons_modulate(llc);
    loaded = true;
}

void Main2D::apply_stored_switch(Switch& sw, double stored, void (Main2D::*handler)(bool)) {
    // Values other than 0 and 1 leave the switch and its volumes as they are.
    if (stored != 1 && stored != 0) return;
    sw.set_shown(stored == 1);
    (this->*handler)(stored == 1);
}

void Main2D::settle_saves() {
    const SaveFile::Rose rose = save_file.settle_saves();
    if (rose.cleared) level_buttons_modulate(llc);
    if (rose.best && screen_shown() == Screen::MainMenu) screens.show_high_score();
}

void Main2D::on_start_pressed() {
    for (const SpawnKind& kind : services.spawn_table.kinds) prefabs[kind.prefab] = services.prefabs.find(kind.prefab);
    background_music(1);
    bomber->move_to(kMainMenuPlace);
    if (!loaded) {
        load_game();
        level_buttons_modulate(llc);
        loaded = true;
    }
    screens.show_high_score();
}

void Main2D::on_missions_pressed() {
    bomber->move_to(kMissionSelectPlace);
    bomber->highscore->set_text(" ");
}

void Main2D::on_back_pressed() {
    bomber->move_to(kMainMenuPlace);
    screens.show_high_score();
}

void Main2D::on_link_pressed(int link) {
    const char* url = settings::kLinks[link - 1];
    if (world.trace.on()) world.trace.emit("url", {{"url", url}});
    services.browser.open_url(url);
}

void Main2D::tap() {
    playupsound();
    bomber->tap();
}

void Main2D::fly_mission(int k) {
    const bool another_run = runs_under_way > 0;
    start_mission(k);
    if (another_run || runner.routines.empty()) return;   // refused, or closed
    progress.started(k);
    screens.offer_retry(0, false);
    picture.crash_sight.known = false;
}

void Main2D::quit_run() {
    picture.crash_sight.known = false;   // a quit is no crash: nothing to watch
    if (!runner.routines.empty()) runner.quit();
    else if (!survival.routines.empty()) survival.quit();
    // The menu is there at once, for a press before the next tick draws it.
    picture.show_menus(true);
}

void Main2D::mission_left(int k) {
    progress.left(k);
    screens.offer_retry(k, picture.crash_sight.known);
    screens.show_checkpoints();
}

void Main2D::ad_roll(AdDraw draw) {
    const bool calls = startflag == 4;
    if (calls) ad_manager->showInterstitial();  // shows one only if one is loaded; the roll goes on alike
    if (calls || draw == AdDraw::Always) startflag = static_cast<int>(world.random.uniform(0, 5));
}

void Main2D::physics_tick(double dt) {
    bomber->physics_tick(dt);
    progress.tick(bomber->flag == 1, runs_under_way);
    screens.pause_button->visible = !screens.paused && pausable();
    for (Bomb* bomb : bombs) bomb->physics_tick(dt);
    picture.draw_bombs();
    if (bomber->flag != seen_flag_ || bomber->crash != seen_crash_) {
        if (bomber->crash && !seen_crash_ && bomber->flag == 1) picture.crashed();
        seen_flag_ = bomber->flag;
        seen_crash_ = bomber->crash;
        if (world.trace.on()) world.trace.emit("aircraft", {{"flag", seen_flag_}, {"crash", seen_crash_}});
    }
    picture.draw(dt);
}

}  // namespace sortie
