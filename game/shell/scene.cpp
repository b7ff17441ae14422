// The scene: the aircraft with everything it carries, the bombs, the logo, and the controls of
// the title screen, the main menu and the mission-select screen, laid out around their places.
#include <string>

#include "shell/main2d.h"

namespace sortie {
namespace {

// Draw layers, back to front.
enum Layer : int {
    kScenery = 10,
    kAircraft = 40,
    kControls = 60,
    kLabels = 80,
    kSplash = 90,
    kSplashControls = 95,
    kPause = 100,
};

constexpr Color kTextLight{244, 241, 222, 255};
constexpr Color kTextGold{255, 211, 90, 255};

// A point of a screen, given relative to the centre of the view that shows it.
Vec2 on_screen(Vec2 place, Vec2 local) { return place + kCameraOffset + local; }

}  // namespace

Main2D::Main2D(World& w, Services s) : world(w), services(s) {
    build_scene();
    spawns.aircraft = bomber;
}

void Main2D::build_scene() {
    Node& root = world.root();

    auto sprite_at = [&](Node& parent, const char* name, const char* sprite, const char* anim, Vec2 pos, int layer) -> Sprite& {
        Sprite& sp = world.create<Sprite>(parent, name);
        sp.sprite = sprite;
        sp.position = pos;
        sp.layer = layer;
        sp.play(anim);
        return sp;
    };
    auto label_at = [&](Node& parent, const char* name, Vec2 pos, int size, Align align, Color color) -> Label& {
        Label& l = world.create<Label>(parent, name);
        l.position = pos;
        l.size = size;
        l.align = align;
        l.color = color;
        l.layer = kLabels;
        return l;
    };
    auto button_at = [&](Screen screen, const std::string& control, const char* sprite, Vec2 pos, Vec2 size) -> Button& {
        Button& b = world.create<Button>(*menus, control);
        b.control = control;
        control_screens[&b] = screen;
        b.sprite = sprite;
        b.size = size;
        b.set_global_position(pos);
        b.layer = kControls;
        controls.push_back(&b);
        return b;
    };
    auto switch_at = [&](Screen screen, const char* control, Vec2 pos) -> Switch& {
        Switch& sw = world.create<Switch>(*menus, control);
        sw.control = control;
        sw.trace_name = control;
        control_screens[&sw] = screen;
        sw.sprite = "switch";
        sw.size = {168, 84};
        sw.set_global_position(pos);
        sw.layer = kControls;
        controls.push_back(&sw);
        return sw;
    };

    // ---- the aircraft and what it carries ------------------------------------------------------
    bomber = &world.create<Bomber>(root, "bomber");
    bomber->trace_name = "bomber";
    bomber->position = kTitlePlace;
    bomber->layer = kAircraft;
    bomber->box = services.prefabs.aircraft_box();
    bomber->mask = kSolidToAircraft;
    bomber->sprite = &sprite_at(*bomber, "sprite", "bomber", "Cruise", {0, 0}, kAircraft);
    bomber->sprite->trace_name = "bomber";  // its animation changes are traced under the aircraft's name
    bomber->camera = &world.create<Camera>(*bomber, "camera");
    bomber->camera->offset = kCameraOffset;
    bomber->camera->half_view = kViewSize * 0.5;
    bomber->camera->limit_bottom = kViewBottomLimit;
    bomber->camera->snap();

    // The gauges ride with the camera, so they keep their places on screen (given from the
    // centre of the view); the instructions stand by the aircraft itself.
    Camera& hud = *bomber->camera;
    bomber->highscore = &label_at(hud, "highscore", {0, -430}, 44, Align::Centre, kTextGold);
    bomber->scorelabel = &label_at(hud, "score", {0, -520}, 40, Align::Centre, kTextLight);
    bomber->levellabel = &label_at(hud, "level", {0, -300}, 56, Align::Centre, kTextGold);
    bomber->altlable = &label_at(hud, "altitude", {-340, -610}, 30, Align::Left, kTextLight);
    bomber->instructions = &label_at(*bomber, "instructions", {-50, -200}, 30, Align::Left, kTextLight);
    bomber->instructions->wrap_width = 500;
    bomber->instructions->keeps_size = true;  // kept on screen at any zoom
    for (Label* l : {bomber->highscore, bomber->scorelabel, bomber->levellabel, bomber->altlable, bomber->instructions}) {
        l->trace_name = l->name;
    }
    bomber->levelbar = &world.create<ProgressBar>(hud, "levelbar");
    bomber->levelbar->position = {120, -594};
    bomber->levelbar->size = {320, 26};
    bomber->levelbar->layer = kLabels;
    bomber->levelbar->visible = false;

    // The pause card dims the whole screen, over everything but the focus ring.
    pause_card = &world.create<Node>(hud, "pause_card");
    pause_card->visible = false;
    Rect& dim = world.create<Rect>(*pause_card, "dim");
    dim.size = kViewSize;
    dim.color = {26, 28, 34, 170};
    dim.layer = kPause;
    pause_title = &label_at(*pause_card, "pause_title", {0, -140}, 96, Align::Centre, kTextGold);
    pause_title->layer = kPause + 1;
    pause_hint = &label_at(*pause_card, "pause_hint", {0, 0}, 40, Align::Centre, kTextLight);
    pause_hint->wrap_width = 600;
    pause_hint->layer = kPause + 1;

    auto player = [&](Node& parent, const char* name, const char* sound, bool loop) {
        AudioPlayer& p = world.create<AudioPlayer>(parent, name);
        p.trace_name = name;
        p.sound = sound;
        p.loop = loop;
        // Silent until the start-up applies the stored switches: a player who keeps the music
        // off never hears it, even when pressing start during the logo.
        p.volume_db = -80;
        return &p;
    };
    bomber->up_sound = player(*bomber, "up", "up", false);
    bomber->cruise_sound = player(*bomber, "cruise", "cruise", true);
    bomber->wind_sound = player(*bomber, "wind", "wind", true);
    bomber->crash_sound = player(*bomber, "crash", "crash", false);
    bomber->music = {player(*bomber, "music1", "music1", true), player(*bomber, "music2", "music2", true),
                     player(*bomber, "music3", "music3", true)};

    // ---- the bombs, idle below the world until a mission arms them --------------------------
    for (int i = 0; i < 2; ++i) {
        const std::string name = "bomb" + std::to_string(i + 1);
        Bomb& bomb = world.create<Bomb>(root, name);
        bomb.trace_name = name;
        bomb.position = {kTuning.bombs.fall_x, kTuning.hidden_y};
        bomb.layer = kAircraft - 1;
        bomb.sprite = &sprite_at(bomb, "sprite", "bomb", "fall", {0, 0}, kAircraft - 1);
        bomb.sprite->trace_name = name;
        bomb.explosion = player(bomb, ("explosion" + std::to_string(i + 1)).c_str(), "explosion", false);
        bombs[static_cast<std::size_t>(i)] = &bomb;
    }

    // ---- the two overlays, out of sight below the world until a run ends -----------------------
    // They stand where the flying aircraft is seen; the runs set only their height.
    // The words stand between the cards' side ornaments, on one line or two (`top` centres them).
    auto overlay = [&](const char* name, const char* sprite, const char* text, double top, Color color) {
        Sprite& card = sprite_at(root, name, sprite, "normal", {kFlightStartPlace.x + kCameraOffset.x, kTuning.hidden_y}, kLabels - 1);
        card.trace_name = name;
        card.keeps_size = true;  // readable at any zoom
        Label& words = label_at(card, "text", {0, top}, 52, Align::Centre, color);
        words.wrap_width = 340;
        words.text = text;
        Label& detail = label_at(card, "detail", {0, 150}, 40, Align::Centre, kTextGold);
        detail.wrap_width = 600;
        return &card;
    };
    passed_overlay = overlay("passed_overlay", "overlay_passed", kPassedWords, -62, kTextGold);
    gameover_overlay = overlay("gameover_overlay", "overlay_gameover", kGameOverWords, -62, kTextLight);

    // ---- the menu screens, hidden during a flight ---------------------------------------------
    // A flight's view pulls back far enough to take in part of mission select: the menus step
    // out of the picture until the aircraft returns to one of them.
    menus = &world.create<Node>(root, "menus");

    // ---- title screen ------------------------------------------------------------------------
    // The title picture waits behind the logo: it is revealed when the logo goes.
    title_card = &world.create<Node>(*menus, "title_card");
    title_card->visible = false;
    sprite_at(*title_card, "title_art", "title_art", "normal", on_screen(kTitlePlace, {0, -40}), kScenery);
    sprite_at(*title_card, "title_hills", "hills", "normal", on_screen(kTitlePlace, {0, 480}), kScenery - 1);
    label_at(*title_card, "title", on_screen(kTitlePlace, {0, -600}), 132, Align::Centre, kTextGold).text = "SORTIE";
    label_at(*title_card, "tagline", on_screen(kTitlePlace, {0, -440}), 32, Align::Centre, kTextLight).text =
        "Tap to climb. Bring her home.";
    Button& start = button_at(Screen::Title, "start", "button_wide", on_screen(kTitlePlace, {0, 420}), {440, 120});
    start.caption = "START";
    start.layer = kSplashControls;

    // The studio logo plays over a dark backdrop during the first two seconds; the start button
    // stays on top, since it already works then.
    logo = &sprite_at(root, "logo", "logo", "Logo", on_screen(kTitlePlace, {0, -60}), kSplash);
    Rect& backdrop = world.create<Rect>(*logo, "backdrop");
    backdrop.position = {0, 60};
    backdrop.size = kViewSize;
    backdrop.color = {26, 28, 34, 255};
    backdrop.layer = kSplash - 1;

    // ---- main menu ---------------------------------------------------------------------------
    // Its upper right quarter can be seen from mission select, so nothing stands there.
    sprite_at(*menus, "menu_hills", "hills", "normal", on_screen(kMainMenuPlace, {0, 480}), kScenery - 1);
    Button& missions = button_at(Screen::MainMenu, "missions", "button_wide", on_screen(kMainMenuPlace, {0, -220}), {440, 120});
    missions.caption = "MISSIONS";
    Button& survival = button_at(Screen::MainMenu, "survival", "button_wide", on_screen(kMainMenuPlace, {0, -60}), {440, 120});
    survival.caption = "SURVIVAL";
    survival.icon = "icon_trophy";

    sprite_at(*menus, "music_icon", "icon_music", "normal", on_screen(kMainMenuPlace, {-250, 120}), kControls);
    music_switch = &switch_at(Screen::MainMenu, "music", on_screen(kMainMenuPlace, {-120, 120}));
    sprite_at(*menus, "sound_icon", "icon_sound", "normal", on_screen(kMainMenuPlace, {60, 120}), kControls);
    sound_switch = &switch_at(Screen::MainMenu, "sound", on_screen(kMainMenuPlace, {190, 120}));

    const char* link_icons[4] = {"icon_store", "icon_arcade", "icon_social", "icon_video"};
    for (int i = 0; i < 4; ++i) {
        const std::string control = "link:" + std::to_string(i + 1);
        Button& link = button_at(Screen::MainMenu, control, "button_round", on_screen(kMainMenuPlace, {-240.0 + 160 * i, 300}), {120, 120});
        link.icon = link_icons[i];
    }

    // ---- mission select ----------------------------------------------------------------------
    // Its lower left quarter can be seen from the main menu, and its right edge from a flight.
    Label& heading = label_at(*menus, "missions_heading", on_screen(kMissionSelectPlace, {0, -560}), 64, Align::Centre, kTextGold);
    heading.text = "MISSIONS";
    for (int k = 1; k <= kMissionCount; ++k) {
        const int col = (k - 1) % 4, row = (k - 1) / 4;
        const std::string control = "mission:" + std::to_string(k);
        Button& b = button_at(Screen::MissionSelect, control, "button_mission",
                              on_screen(kMissionSelectPlace, {-234.0 + 156 * col, -380.0 + 156 * row}), {132, 132});
        b.trace_name = "mission" + std::to_string(k);
        b.caption = std::to_string(k);
        b.caption_size = 48;
        mission_buttons[static_cast<std::size_t>(k - 1)] = &b;
    }
    Label& hint = label_at(*menus, "missions_hint", on_screen(kMissionSelectPlace, {0, 240}), 28, Align::Centre, kTextLight);
    hint.text = "Clear a mission to open the next";
    Button& back = button_at(Screen::MissionSelect, "back", "button_round", on_screen(kMissionSelectPlace, {220, 480}), {120, 120});
    back.icon = "icon_back";
}

}  // namespace sortie
