// Main2D: the game's main controller, the root of the one scene. It is the face the rest of the
// game knows by the game's own names (llc, save_game, level_buttons_modulate, templlcone,
// create_missile, ...), and hands the work to its parts, each owning its state in one place:
//   SaveFile      the four stored values and their writes (shell/save_file.h)
//   Progress      the checkpoints and each mission's account (shell/progress.h)
//   MenuScreens   the menu screens' controls, their presses, which screen is shown (shell/menu_screens.h)
//   FlightPicture how a flight is drawn and felt: framing, bombs, flak, shakes (shell/flight_picture.h)
//   ClosingCards  MISSION PASSED and GAME OVER (shell/closing_cards.h)
// The spawn operations, the mission runner and the survival run are classes of their own
// folders, which reach the rest of the game through the FlightHost it gives them.
#pragma once

#include <array>
#include <map>
#include <string>

#include "ads/ad_service.h"
#include "engine/browser.h"
#include "engine/prefab_library.h"
#include "engine/storage.h"
#include "engine/task_scope.h"
#include "engine/word_table.h"
#include "engine/world.h"
#include "flight/bomb.h"
#include "flight/bomber.h"
#include "flight/spawns.h"
#include "missions/mission_library.h"
#include "missions/runner.h"
#include "shell/closing_cards.h"
#include "shell/flight_picture.h"
#include "shell/menu_screens.h"
#include "shell/progress.h"
#include "shell/run_host.h"
#include "shell/save_file.h"
#include "shell/screens.h"
#include "shell/shell_words.h"
#include "shell/view.h"
#include "survival/survival_run.h"

namespace sortie {

// What the game needs from the machine it runs on, besides the world itself.
struct Services {
    Storage& storage;            // the per-user data folder
    Browser& browser;            // the system's web browser
    const PrefabLibrary& prefabs;
    const SpawnTable& spawn_table;  // what the spawn operations make and the codes scripts send
    const WordTable& words;      // what the player reads, in the language chosen
    AdService* ads = nullptr;    // the phone's ad service; none on the desktop
    const MissionLibrary* missions = nullptr;  // the scripts the mission buttons play
};

class Main2D {
public:
    Main2D(World& world, Services services);
    Main2D(const Main2D&) = delete;
    Main2D& operator=(const Main2D&) = delete;

    World& world;
    Services services;

    // Every word the menus, cards and gauges show, asked of the table here.
    const ShellWords words{services.words};

    // ---- the parts ---------------------------------------------------------------------------
    SaveFile save_file{world, services.storage};
    Progress progress{services.missions ? services.missions->count() : 0};
    MenuScreens screens{*this};
    FlightPicture picture{*this};
    ClosingCards cards{*this};

    // ---- save data (the save file's own values) ------------------------------------------------
    double& llc = save_file.llc;                // missions cleared
    double& score = save_file.score;            // survival high score
    double& musicsound = save_file.musicsound;  // music switch, 1 on, 0 off
    double& gamesound = save_file.gamesound;    // game-sound switch, 1 on, 0 off
    nlohmann::json& data = save_file.data;      // the table last read
    bool& loaded = save_file.loaded;
    void load_game() { save_file.load_game(); }
    void save_game(double l, double s, double m, double g) { save_file.save_game(l, s, m, g); }
    void reset_data() { save_file.reset_data(); }
    // Once a tick: makes a save that had to wait for another copy of the game, and shows the
    // progress another copy (another browser tab) has just stored.
    void settle_saves();

    // ---- start-up and menus ------------------------------------------------------------------
    Task startup();
    void on_start_pressed();
    void on_missions_pressed();
    void on_back_pressed();
    void on_link_pressed(int link);
    void level_buttons_modulate(double cleared) { screens.level_buttons_modulate(cleared); }
    // Presses the named control if the shown screen has it; false when it is not there.
    bool press(const std::string& control) { return screens.press(control); }
    Screen screen_shown() const { return screens.screen_shown(); }
    // The tap control: anywhere during a flight, Space or Up on the keyboard.
    void tap();
    // What the runs reach of this controller; test aids make progress through it without a flight.
    FlightHost& flight_host() { return run_host_; }

    // ---- in the player's hands: pause, quit and retry ----------------------------------------
    // A flight the player can pause now: under way, not crashed, not yet in its closing sequence.
    bool pausable() const { return bomber->flag == 1 && !bomber->crash && runs_under_way > 0; }
    // The run under way ends at once, as the player asked: a mission back at mission select with
    // its checkpoint kept, no crash sound nor card; a survival run scored as a crash scores it.
    void quit_run();
    // Mission `k` crashed or was left: the tiles show its checkpoint and the retry is offered.
    void mission_left(int k);

    // ---- sound -------------------------------------------------------------------------------
    void on_music_switch(bool on);
    void on_game_sound_switch(bool on);
    void background_music(int start);
    Task playupsound();

    // ---- spawned objects (flight/spawns.h; the operations by their own names) ------------------
    double speed = kTuning.spawn_speed;  // horizontal velocity given to each new object
    const Vec2 grdpos = services.spawn_table.ground_place;    // ground tiles, land targets and plants
    const Vec2 wtrpos = services.spawn_table.water_place;     // water tiles and ships
    const Vec2 cldpos = services.spawn_table.cloud_place;     // clouds; y is drawn for each
    const Vec2 initial_pos = services.spawn_table.missile_place;  // base place of missiles
    std::map<std::string, const PrefabDef*> prefabs;  // loaded by the start button
    Spawns spawns{world, services.spawn_table, speed, prefabs};

    void create_ground(Vec2 place) { spawns.create_tile("Ground", place); }
    void create_water(Vec2 place) { spawns.create_tile("Water", place); }
    void create_cloud1(Vec2 place) { spawns.create("Cloud1", place); }
    void create_cloud() { spawns.create_cloud(); }
    void create_flora() { spawns.create_flora(); }
    void create_tanks() { spawns.create("Tankteam"); }
    void create_bunker() { spawns.create("Bunker"); }
    void create_destroyer() { spawns.create("Destroyer"); }
    void create_missile(Vec2 base) { spawns.create("Missile", base); }
    void create_ackack() { spawns.create("AckAckShell"); }
    void make_ground(Vec2 place) { spawns.make(spawns.table.ground_tile(), place); }

    // ---- missions (missions/runner.h) ---------------------------------------------------------
    int startflag = 1;           // the ad roll: an interstitial is called for when it is 4
    int runs_under_way = 0;      // mission and survival routines running, closing sequences included
    // Checkpoints: the phase at which each mission's next run begins. Memory only.
    int& checkpoint(int mission) { return progress.checkpoint(mission); }
    // The first sixteen missions' checkpoints under their own names.
    int& templlcone() { return checkpoint(1); }
    int& templlctwo() { return checkpoint(2); }
    int& templlcthree() { return checkpoint(3); }
    int& templlcfour() { return checkpoint(4); }
    int& templlcfive() { return checkpoint(5); }
    int& templlcsix() { return checkpoint(6); }
    int& templlcseven() { return checkpoint(7); }
    int& templlceight() { return checkpoint(8); }
    int& templlcnine() { return checkpoint(9); }
    int& templlcten() { return checkpoint(10); }
    int& templlceleven() { return checkpoint(11); }
    int& templlctwelve() { return checkpoint(12); }
    int& templlcthirteen() { return checkpoint(13); }
    int& templlcfourteen() { return checkpoint(14); }
    int& templlcfifteen() { return checkpoint(15); }
    int& templlcsixteen() { return checkpoint(16); }
    Task start_mission(int k) { return runner.start(k); }
    // A mission button's or the retry's press: the mission starts, counted as an attempt.
    void fly_mission(int k);
    // After a mission passed (if its script rolls) or a survival run: an interstitial is called
    // for when startflag is 4, and startflag is drawn anew as `draw` says.
    void ad_roll(AdDraw draw);

    // ---- survival (survival/survival_run.h) -----------------------------------------------------
    Task start_survival() { return survival.start(); }

    // ---- the world's tick --------------------------------------------------------------------
    // Runs every physics tick, after the routines due at this tick have run.
    void physics_tick(double dt);

    // ---- the flight's objects (built by the constructor with the rest of the scene) -----------
    Bomber* bomber = nullptr;
    std::array<Bomb*, 2> bombs{};

    // Throws ContentError naming `path` (the library's file) and the first prefab the spawn
    // operations instantiate (the spawn data's kinds, loaded by the start button) that it lacks.
    static void check_prefabs(const SpawnTable& spawns, const PrefabLibrary& library, const std::string& path);

private:
    auto wait(double seconds) { return world.scheduler.wait(seconds); }
    void apply_stored_switch(Switch& sw, double stored, void (Main2D::*handler)(bool));
    int seen_flag_ = 0;        // the aircraft's flag and crash as the trace last told them
    bool seen_crash_ = false;

    // What the runs reach of the game.
    RunHost run_host_{*this};

public:
    // The runs.
    MissionRunner runner{world, run_host_, services.missions};
    SurvivalRun survival{world, run_host_, services.words};
    // Main2D's own routines (the start-up, the up sounds): they end with it. Declared last, so
    // that they end before the state they touch.
    TaskScope routines;
};

}  // namespace sortie
