// Main2D: the game's main controller. It builds the scene and holds the menus, the save data,
// the sound switches and music; the spawn operations, the mission runner and the survival run
// are its own members, classes of their folders that reach the rest of the game through the
// FlightHost it gives them. Its fields are public: the game's objects read and write each
// other's state directly.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flight/bomb.h"
#include "flight/bomber.h"
#include "flight/spawns.h"
#include "missions/mission_library.h"
#include "missions/runner.h"
#include "ads/ad_service.h"
#include "engine/browser.h"
#include "engine/prefab_library.h"
#include "engine/storage.h"
#include "engine/task_scope.h"
#include "engine/world.h"
#include "shell/run_host.h"
#include "shell/screens.h"
#include "survival/survival_run.h"

namespace sortie {

// What the game needs from the machine it runs on, besides the world itself.
struct Services {
    Storage& storage;            // the per-user data folder
    Browser& browser;            // the system's web browser
    const PrefabLibrary& prefabs;
    const SpawnTable& spawn_table;  // what the spawn operations make and the codes scripts send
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

    // ---- save data ---------------------------------------------------------------------------
    // Stored values are kept exactly as the file holds them (12.0 is 12, 2 stays 2), so they are
    // reals; the game writes only whole numbers.
    double llc = 0;              // missions cleared
    double score = 0;            // survival high score
    double musicsound = 0;       // music switch, 1 on, 0 off
    double gamesound = 0;        // game-sound switch, 1 on, 0 off
    const nlohmann::ordered_json default_data{{"llc", 0}, {"score", 0}, {"musicsound", 1}, {"gamesound", 1}};
    nlohmann::json data = nlohmann::json::object();  // the table last read
    bool loaded = false;
    // The file on disk could not be read, or was damaged and could not be set aside: it may hold
    // the player's progress, so this run writes nothing over it.
    bool saves_held = false;

    void load_game();
    void save_game(double llc, double score, double musicsound, double gamesound);
    void reset_data();
    // Once a tick: makes a save that had to wait for another copy of the game, and takes in the
    // progress another copy (another browser tab) has just stored.
    void settle_saves();
    // What the runs reach of this controller; test aids make progress through it without a flight.
    FlightHost& flight_host() { return run_host_; }

    // ---- start-up and menus ------------------------------------------------------------------
    Task startup();
    void on_start_pressed();
    void on_missions_pressed();
    void on_back_pressed();
    void on_link_pressed(int link);
    void level_buttons_modulate(double cleared);
    // Presses the named control if the shown screen has it; false when it is not there.
    bool press(const std::string& control);
    // The tap control: anywhere during a flight, Space or Up on the keyboard.
    void tap();
    Screen screen_shown() const {
        // While a run is under way no screen answers, even when its closing sequence stands the
        // aircraft at a menu place (a crash at the end of mission 1 follows its pass there).
        if (bomber->flag == 1 || runs_under_way > 0) return Screen::None;
        return screen_at_aircraft();
    }
    // The menu screen whose place the aircraft stands at, if any.
    Screen screen_at_aircraft() const;
    // Where a control stands in the view's logical pixels, and its size there: the flight's
    // controls ride the camera at their own size, the menus' are seen through its zoom.
    Vec2 place_in_view(const Node& control) const;
    Vec2 size_in_view(const Button& control) const;

    // ---- in the player's hands: pause, quit and retry (shell/hands.cpp) ----------------------
    // A flight the player can pause now: under way, not crashed, not yet in its closing sequence.
    bool pausable() const { return bomber->flag == 1 && !bomber->crash && runs_under_way > 0; }
    // The run under way ends at once, as the player asked: a mission back at mission select with
    // its checkpoint kept, no crash sound nor card; a survival run scored as a crash scores it.
    void quit_run();
    // The pause card's part that Main2D shows; the game holds the world still (shell/pause.cpp).
    void show_pause_controls(bool offered);
    bool paused = false;          // the game holds the world still for a pause
    bool pause_offered = false;   // the pause card offers go on, quit and the sound switches
    // The last mission that crashed or was left, which mission select offers to fly again; 0: none.
    int retry_mission = 0;
    bool retry_focus_due = false; // the retry has just appeared: the focus ring goes to it
    // Mission `k` crashed or was left: the tiles show its checkpoint and the retry is offered.
    void mission_left(int k);
    // Each mission tile's line: how far its kept checkpoint has got.
    void show_checkpoints();
    // The flight's own account on its pass card: attempts, time flown, phases.
    std::string flight_told(int k) const;
    std::array<int, kMissionCount> attempts{};        // starts of each mission since its last pass
    std::array<long, kMissionCount> ticks_flown{};    // ticks in flight over those attempts
    int mission_flying = 0;       // the mission under way, for the flight's account; 0: none
    // What hit the aircraft, as it was at the crash: a crash's "watch" rings it in the replay.
    struct CrashSight {
        bool known = false;
        Tick tick = 0;            // the tick of the contact
        Vec2 centre, half;        // its collision box in the world
        Vec2 velocity;            // how it moved (what scrolls past moves steadily)
    } crash_sight;
    // Finds what the aircraft has just touched: the solid body whose box lies nearest its own.
    void note_crash_sight();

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
    void create_cloud2(Vec2 place) { spawns.create("Cloud2", place); }
    void create_cloud3(Vec2 place) { spawns.create("Cloud3", place); }
    void create_cloud4(Vec2 place) { spawns.create("Cloud4", place); }
    void create_cloud() { spawns.create_cloud(); }
    void create_flora() { spawns.create_flora(); }
    void create_tanks() { spawns.create("Tankteam"); }
    void create_tanks2() { spawns.create("Tankteam2"); }
    void create_artillery() { spawns.create("Artillery"); }
    void create_building1() { spawns.create("BuildingwithFlag"); }
    void create_building2() { spawns.create("House"); }
    void create_bunker() { spawns.create("Bunker"); }
    void create_AAgun() { spawns.create("TrackedAAGun"); }
    void create_destroyer() { spawns.create("Destroyer"); }
    void create_gunboat() { spawns.create("Gunboat"); }
    void create_bush() { spawns.create("Bush"); }
    void create_deadtree1() { spawns.create("Deadtree1"); }
    void create_deadtree2() { spawns.create("Deadtree2"); }
    void create_deadtree3() { spawns.create("Deadtree3"); }
    void create_greentree1() { spawns.create("Greentree1"); }
    void create_greentree2() { spawns.create("Greentree2"); }
    void create_missile(Vec2 base) { spawns.create("Missile", base); }
    void create_ackack() { spawns.create("AckAckShell"); }
    void make_ground(Vec2 place) { spawns.make(*parse_spawn_code(spawns.table, "G")->action, place); }
    void make_water(Vec2 place) { spawns.make(*parse_spawn_code(spawns.table, "W")->action, place); }

    // ---- missions (missions/runner.h) ---------------------------------------------------------
    // Checkpoints: the phase at which each mission's next run begins. Memory only.
    int templlcone = 0, templlctwo = 0, templlcthree = 0, templlcfour = 0, templlcfive = 0, templlcsix = 0,
        templlcseven = 0, templlceight = 0, templlcnine = 0, templlcten = 0, templlceleven = 0,
        templlctwelve = 0, templlcthirteen = 0, templlcfourteen = 0, templlcfifteen = 0, templlcsixteen = 0;
    int startflag = 1;           // the ad roll: an interstitial is called for when it is 4
    int runs_under_way = 0;      // mission and survival routines running, closing sequences included

    int& checkpoint(int mission);
    Task start_mission(int k) { return runner.start(k); }
    // A mission button's or the retry's press: the mission starts, counted as an attempt.
    void fly_mission(int k);
    // After a mission passed (if its script rolls) or a survival run: an interstitial is called
    // for when startflag is 4, and startflag is drawn anew as `draw` says.
    void ad_roll(AdDraw draw);

    // ---- survival (survival/survival_run.h) -----------------------------------------------------
    Task start_survival() { return survival.start(); }

    // ---- how hits are seen and felt (drawing only: nothing here reaches the rules) -------------
    int jolts = 0;               // bursts and crashes begun, for a phone to vibrate at each
    // The flak guns, seen and heard as each shell is fired: a flash on the ground under it and
    // a tracer up to where it will burst, with the gun's report (not traced: it is no rule's).
    struct GunFlash {
        Sprite* flash = nullptr;
        Rect* tracer = nullptr;
    };
    std::array<GunFlash, 6> gun_flashes{};
    AudioPlayer* flak_sound = nullptr;

    // ---- the world's tick --------------------------------------------------------------------
    // Runs every physics tick, after the routines due at this tick have run.
    void physics_tick(double dt);

    // ---- the scene (built by the constructor) --------------------------------------------------
    Bomber* bomber = nullptr;
    std::array<Bomb*, 2> bombs{};
    Sprite* logo = nullptr;
    Node* menus = nullptr;           // every menu screen's pictures and controls
    Node* pause_card = nullptr;      // over the whole screen while the game is paused
    Label* pause_title = nullptr;    // "Paused", then the count-in
    Label* pause_hint = nullptr;     // what to do to go on
    Node* title_card = nullptr;      // the title picture and name, shown once the logo is gone
    Node* passed_overlay = nullptr;  // "MISSION PASSED", out of sight at the hidden y until a pass
    Node* gameover_overlay = nullptr;  // "GAME OVER", out of sight at the hidden y until a crash
    Switch* music_switch = nullptr;
    Switch* sound_switch = nullptr;
    std::array<Button*, kMissionCount> mission_buttons{};
    std::array<Label*, kMissionCount> checkpoint_lines{};  // under each tile: its kept phase
    Button* pause_button = nullptr;  // in a flight's top-right corner
    Node* pause_controls = nullptr;  // the pause card's buttons and switches
    Switch* pause_music = nullptr;   // the pause card's copies of the two sound switches
    Switch* pause_sound = nullptr;
    Button* retry_button = nullptr;  // on mission select after a crash or a quit
    Button* watch_button = nullptr;  // beside it after a crash: the last seconds again
    std::vector<Button*> controls;   // every pressable control, switches included
    std::map<const Button*, Screen> control_screens;  // the menu screen each control is on
    // The controls a player can press now: the shown screen's visible ones; none in a flight.
    std::vector<Button*> controls_shown() const;

    // Throws ContentError naming `path` (the library's file) and the first prefab the spawn
    // operations instantiate (the spawn data's kinds, loaded by the start button) that it lacks.
    static void check_prefabs(const SpawnTable& spawns, const PrefabLibrary& library, const std::string& path);

private:
    friend class RunHost;
    friend class SceneBuilder;
    // The closing cards' own words.
    static constexpr const char* kPassedWords = "MISSION PASSED";
    static constexpr const char* kGameOverWords = "GAME OVER";
    auto wait(double seconds) { return world.scheduler.wait(seconds); }
    bool told_save_failed_ = false;  // the one line on stderr about a failed save is out
    unsigned outside_changes_seen_ = 0;  // the storage's count of other copies' saves, as taken in
    // save_game's write; `traced` false for a write ahead of the game's own save (the pass's
    // progress on disk the moment its card shows, while the game raises it at the card's end).
    void store(double llc, double score, double musicsound, double gamesound, bool traced);
    void tell_save_failed(const std::string& why);
    // Missions cleared and the high score raised to what the save file holds now.
    void take_stored_progress();
    // Shows a closing card `above` the aircraft's height, drawn beside the aircraft, with an
    // optional line under it and other words than its own if given; hide_card sends it back out
    // of sight with its own words.
    void show_card(Node& card, double above, const std::string& detail = "", const std::string& words = "");
    void hide_card(Node& card);
    // Frames the view for a flight or a menu, and keeps the menus out of a flight's picture
    // when `menus_away` (no screen shown this tick).
    void frame_view(double dt, bool menus_away);
    bool in_flight_view_ = false;  // the view last framed a flight
    // Draws each bomb as a bombing run is seen: leaving the aircraft and trailing back to where
    // it falls, then its burst standing on the ground for as long as it lasts.
    void draw_bombs();
    // The targets a burst on the line `blast_x`, `half_width` either side, covers are drawn damaged.
    void show_damage(double blast_x, double half_width);
    // The menus come into the picture (a menu screen is shown) or leave it (a flight's view).
    void show_menus(bool shown);
    // The gauges stand in the HUD band in a flight; the high score under the main menu's title.
    void lay_out_gauges(bool flying);
    // The guns' flashes and tracers for the shells fired in the last moment, and their report.
    void draw_flak();
    // A burst or a crash shakes the view for `ticks`, `size` screen pixels at first.
    void jolt(double size, int ticks);
    // The view's shake for this tick, dying away.
    void shake_view();
    double shake_size_ = 0;    // the shake's first size, in screen pixels
    int shake_ticks_ = 0;      // ticks it still lasts...
    int shake_length_ = 1;     // ...of these
    int card_ticks_ = 0;       // ticks the GAME OVER card has stood at the aircraft
    int seen_flag_ = 0;        // the aircraft's flag and crash as the trace last told them
    bool seen_crash_ = false;
    void build_scene();
    void apply_stored_switch(Switch& sw, double stored, void (Main2D::*handler)(bool));
    void show_high_score();

    // What the runs reach of the game.
    RunHost run_host_{*this};

public:
    // The runs.
    MissionRunner runner{world, run_host_, services.missions};
    SurvivalRun survival{world, run_host_};
    // Main2D's routines (the start-up, up sounds, spawned objects' lifetimes, runs): they end
    // with it. Declared last, so that they end before the state they touch.
    TaskScope routines;
};

}  // namespace sortie
