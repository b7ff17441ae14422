// The scene: the aircraft with everything it carries, the bombs, the logo, and the controls of
// the title screen, the main menu and the mission-select screen, laid out around their places.
#include <string>

#include "shell/main2d.h"
#include "shell/settings.h"

namespace sortie {
namespace {

// Draw layers, back to front.
enum Layer : int {
    kScenery = 10,
    kWords = 30,      // the lines the aircraft carries: under what can hit it (from 35) and the aircraft
    kAircraft = 40,
    kControls = 60,
    kLabels = 80,
    kSplash = 90,
    kSplashControls = 95,
    kPause = 100,
};

constexpr Color kTextLight{244, 241, 222, 255};
constexpr Color kTextGold{255, 211, 90, 255};
constexpr Color kTextQuiet{244, 241, 222, 150};

// A point of a screen, given relative to the centre of the view that shows it.
Vec2 on_screen(Vec2 place, Vec2 local) { return place + kCameraOffset + local; }

}  // namespace

// Builds the scene a part at a time; every part is made in the order the trace has always seen.
class SceneBuilder {
public:
    SceneBuilder(World& world, Main2D& main) : world(world), main(main) {}

    void aircraft();
    void gauges();
    void pause_card();
    void flight_sounds();
    void bombs();
    void overlays();
    void gun_flashes();
    void menus();
    void title_screen();
    void main_menu();
    void mission_select();
    // Added after the rest, so that everything made before keeps its order.
    void flight_controls();
    void retry_control();

private:
    World& world;
    Main2D& main;

    Sprite& sprite_at(Node& parent, const char* name, const char* sprite, const char* anim, Vec2 pos, int layer) {
        Sprite& sp = world.create<Sprite>(parent, name);
        sp.sprite = sprite;
        sp.position = pos;
        sp.layer = layer;
        sp.play(anim);
        return sp;
    }
    Label& label_at(Node& parent, const char* name, Vec2 pos, int size, Align align, Color color) {
        Label& l = world.create<Label>(parent, name);
        l.position = pos;
        l.size = size;
        l.align = align;
        l.color = color;
        l.layer = kLabels;
        return l;
    }
    Button& button_at(Screen screen, const std::string& control, const char* sprite, Vec2 pos, Vec2 size) {
        Button& b = world.create<Button>(*main.screens.menus, control);
        b.control = control;
        main.screens.control_screens[&b] = screen;
        b.sprite = sprite;
        b.size = size;
        b.set_global_position(pos);
        b.layer = kControls;
        main.screens.controls.push_back(&b);
        return b;
    }
    Switch& switch_at(Screen screen, const char* control, Vec2 pos) {
        Switch& sw = world.create<Switch>(*main.screens.menus, control);
        sw.control = control;
        sw.trace_name = control;
        main.screens.control_screens[&sw] = screen;
        sw.sprite = "switch";
        sw.size = {168, 84};
        sw.set_global_position(pos);
        sw.layer = kControls;
        main.screens.controls.push_back(&sw);
        return sw;
    }
    AudioPlayer* player(Node& parent, const char* name, const char* sound, bool loop) {
        AudioPlayer& p = world.create<AudioPlayer>(parent, name);
        p.trace_name = name;
        p.sound = sound;
        p.loop = loop;
        // Silent until the start-up applies the stored switches: a player who keeps the music
        // off never hears it, even when pressing start during the logo.
        p.volume_db = -80;
        return &p;
    }
};

// The aircraft and what it carries.
void SceneBuilder::aircraft() {
    Node& root = world.root();
    main.bomber = &world.create<Bomber>(root, "bomber");
    main.bomber->trace_name = "bomber";
    main.bomber->position = kTitlePlace;
    main.bomber->layer = kAircraft;
    main.bomber->box = main.services.prefabs.aircraft_box();
    main.bomber->mask = kSolidToAircraft;
    main.bomber->sprite = &sprite_at(*main.bomber, "sprite", "bomber", "Cruise", {0, 0}, kAircraft);
    main.bomber->sprite->trace_name = "bomber";  // its animation changes are traced under the aircraft's name
    main.bomber->camera = &world.create<Camera>(*main.bomber, "camera");
    main.bomber->camera->offset = kCameraOffset;
    main.bomber->camera->half_view = kViewSize * 0.5;
    main.bomber->camera->limit_bottom = kViewBottomLimit;
    main.bomber->camera->snap();
}

void SceneBuilder::gauges() {
    // The gauges ride with the camera, so they keep their places on screen (given from the
    // centre of the view; lay_out_gauges places them); the instructions stand by the aircraft.
    Camera& hud = *main.bomber->camera;
    main.bomber->highscore = &label_at(hud, "highscore", {}, 44, Align::Centre, kTextGold);
    main.bomber->scorelabel = &label_at(hud, "score", {}, 40, Align::Centre, kTextLight);
    main.bomber->levellabel = &label_at(hud, "level", {}, 56, Align::Centre, kTextGold);
    main.bomber->altlable = &label_at(hud, "altitude", {}, 30, Align::Left, kTextLight);
    main.bomber->altitude_words = main.words.altitude;
    main.bomber->instructions = &label_at(*main.bomber, "instructions", {-50, -200}, 30, Align::Left, kTextLight);
    main.bomber->instructions->wrap_width = 500;
    main.bomber->instructions->keeps_size = true;  // kept on screen at any zoom
    main.bomber->instructions->layer = kWords;
    for (Label* l : {main.bomber->highscore, main.bomber->scorelabel, main.bomber->levellabel, main.bomber->altlable, main.bomber->instructions}) {
        l->trace_name = l->name;
    }
    main.bomber->levelbar = &world.create<ProgressBar>(hud, "levelbar");
    main.bomber->levelbar->layer = kLabels;
    main.bomber->levelbar->visible = false;
    main.picture.lay_out_gauges(false);
}

void SceneBuilder::pause_card() {
    Camera& hud = *main.bomber->camera;
    // The pause card dims the whole screen, over everything but the focus ring.
    main.screens.pause_card = &world.create<Node>(hud, "pause_card");
    main.screens.pause_card->visible = false;
    Rect& dim = world.create<Rect>(*main.screens.pause_card, "dim");
    dim.size = kViewSize;
    dim.color = {26, 28, 34, 170};
    dim.layer = kPause;
    main.screens.pause_title = &label_at(*main.screens.pause_card, "pause_title", {0, -140}, 96, Align::Centre, kTextGold);
    main.screens.pause_title->layer = kPause + 1;
    main.screens.pause_hint = &label_at(*main.screens.pause_card, "pause_hint", {0, 0}, 40, Align::Centre, kTextLight);
    main.screens.pause_hint->wrap_width = 600;
    main.screens.pause_hint->layer = kPause + 1;
}

// The aircraft's sounds and the music.
void SceneBuilder::flight_sounds() {
    main.bomber->up_sound = player(*main.bomber, "up", "up", false);
    main.bomber->cruise_sound = player(*main.bomber, "cruise", "cruise", true);
    main.bomber->wind_sound = player(*main.bomber, "wind", "wind", true);
    main.bomber->crash_sound = player(*main.bomber, "crash", "crash", false);
    main.bomber->music = {player(*main.bomber, "music1", "music1", true), player(*main.bomber, "music2", "music2", true),
                     player(*main.bomber, "music3", "music3", true)};
}

void SceneBuilder::bombs() {
    Node& root = world.root();
    for (int i = 0; i < 2; ++i) {
        const std::string name = "bomb" + std::to_string(i + 1);
        Bomb& bomb = world.create<Bomb>(root, name);
        bomb.trace_name = name;
        bomb.position = {kTuning.bombs.fall_x, kTuning.hidden_y};
        bomb.layer = kAircraft - 1;
        bomb.sprite = &sprite_at(bomb, "sprite", "bomb", "fall", {0, 0}, kAircraft - 1);
        bomb.sprite->trace_name = name;
        bomb.explosion = player(bomb, ("explosion" + std::to_string(i + 1)).c_str(), "explosion", false);
        main.bombs[static_cast<std::size_t>(i)] = &bomb;
    }
}

void SceneBuilder::gun_flashes() {
    Node& root = world.root();
    Node& guns = world.create<Node>(root, "gun_flashes");
    for (FlightPicture::GunFlash& g : main.picture.gun_flashes) {
        g.tracer = &world.create<Rect>(guns, "tracer");
        g.tracer->color = {255, 176, 64, 150};
        g.tracer->layer = kAircraft - 3;
        g.tracer->visible = false;
        g.flash = &sprite_at(guns, "flash", "bomb", "explode", {}, kAircraft - 2);
        g.flash->scale = 0.7;
        g.flash->visible = false;
    }
    // Its player has no trace name: the report is heard, and is no effect of the rules.
    AudioPlayer& flak = world.create<AudioPlayer>(*main.bomber, "flak");
    flak.sound = "flak";
    flak.volume_db = -80;
    main.picture.flak_sound = &flak;
}

void SceneBuilder::overlays() {
    Node& root = world.root();
    // They stand where the flying aircraft is seen; the runs set only their height.
    // The words stand between the cards' side ornaments, on one line or two (`top` centres them).
    auto overlay = [&](const char* name, const char* sprite, const char* text, double top, Color color) {
        Sprite& card = sprite_at(root, name, sprite, "normal", {kFlightStartPlace.x + kCameraOffset.x, kTuning.hidden_y}, kLabels - 1);
        card.trace_name = name;
        card.keeps_size = true;  // readable at any zoom
        Label& words = label_at(card, "text", {0, top}, 52, Align::Centre, color);
        words.wrap_width = 340;
        words.text = text;
        // The line beside it (a pass's account, a survival score) stays one line: a longer one,
        // or another language's, is drawn smaller rather than broken before its last word.
        Label& detail = label_at(card, "detail", {0, 150}, 40, Align::Centre, kTextGold);
        detail.fit_width = 600;
        return &card;
    };
    main.cards.passed_overlay = overlay("passed_overlay", "overlay_passed", main.words.passed.text().c_str(), -62, kTextGold);
    main.cards.gameover_overlay = overlay("gameover_overlay", "overlay_gameover", main.words.game_over.text().c_str(), -62, kTextLight);
}

void SceneBuilder::menus() {
    Node& root = world.root();
    // A flight's view pulls back far enough to take in part of mission select: the menus step
    // out of the picture until the aircraft returns to one of them.
    main.screens.menus = &world.create<Node>(root, "menus");
}

void SceneBuilder::title_screen() {
    Node& root = world.root();
    // The title picture waits behind the logo: it is revealed when the logo goes.
    main.screens.title_card = &world.create<Node>(*main.screens.menus, "title_card");
    main.screens.title_card->visible = false;
    // The card's sky and what stands in front of it are two pictures, each made on its own; the
    // sky's smooth gradients are made at half size.
    sprite_at(*main.screens.title_card, "title_sky", "title_sky", "normal", on_screen(kTitlePlace, {0, -40}), kScenery - 1).scale = 2;
    sprite_at(*main.screens.title_card, "title_art", "title_art", "normal", on_screen(kTitlePlace, {0, -40}), kScenery);
    sprite_at(*main.screens.title_card, "title_hills", "hills", "normal", on_screen(kTitlePlace, {0, 480}), kScenery - 1);
    label_at(*main.screens.title_card, "title", on_screen(kTitlePlace, {0, -600}), 132, Align::Centre, kTextGold).text = main.words.title.text();
    label_at(*main.screens.title_card, "tagline", on_screen(kTitlePlace, {0, -440}), 32, Align::Centre, kTextLight).text =
        main.words.tagline.text();
    // The version, small in the bottom corner: what a player quotes when something goes wrong.
    Label& version = label_at(*main.screens.title_card, "version", on_screen(kTitlePlace, {340, 596}), 22, Align::Right, kTextQuiet);
    version.text = main.words.version({settings::kVersion});
    Button& start = button_at(Screen::Title, "start", "button_wide", on_screen(kTitlePlace, {0, 420}), {440, 120});
    start.caption = main.words.start.text();
    start.layer = kSplashControls;

    // The studio logo plays over a dark backdrop during the first two seconds; the start button
    // stays on top, since it already works then.
    main.screens.logo = &sprite_at(root, "logo", "logo", "Logo", on_screen(kTitlePlace, {0, -60}), kSplash);
    Rect& backdrop = world.create<Rect>(*main.screens.logo, "backdrop");
    backdrop.position = {0, 60};
    backdrop.size = kViewSize;
    backdrop.color = {26, 28, 34, 255};
    backdrop.layer = kSplash - 1;
}

void SceneBuilder::main_menu() {
    // Its upper right quarter can be seen from mission select, so nothing stands there.
    sprite_at(*main.screens.menus, "menu_hills", "hills", "normal", on_screen(kMainMenuPlace, {0, 480}), kScenery - 1);
    Button& missions = button_at(Screen::MainMenu, "missions", "button_wide", on_screen(kMainMenuPlace, {0, -220}), {440, 120});
    missions.caption = main.words.missions.text();
    Button& survival = button_at(Screen::MainMenu, "survival", "button_wide", on_screen(kMainMenuPlace, {0, -60}), {440, 120});
    survival.caption = main.words.survival.text();
    survival.icon = "icon_trophy";

    sprite_at(*main.screens.menus, "music_icon", "icon_music", "normal", on_screen(kMainMenuPlace, {-250, 120}), kControls);
    main.screens.music_switch = &switch_at(Screen::MainMenu, "music", on_screen(kMainMenuPlace, {-120, 120}));
    sprite_at(*main.screens.menus, "sound_icon", "icon_sound", "normal", on_screen(kMainMenuPlace, {60, 120}), kControls);
    main.screens.sound_switch = &switch_at(Screen::MainMenu, "sound", on_screen(kMainMenuPlace, {190, 120}));

    const char* link_icons[4] = {"icon_store", "icon_arcade", "icon_social", "icon_video"};
    for (int i = 0; i < 4; ++i) {
        const std::string control = "link:" + std::to_string(i + 1);
        Button& link = button_at(Screen::MainMenu, control, "button_round", on_screen(kMainMenuPlace, {-240.0 + 160 * i, 300}), {120, 120});
        link.icon = link_icons[i];
    }
}

void SceneBuilder::mission_select() {
    // Its lower left quarter can be seen from the main menu, and its right edge from a flight.
    Label& heading = label_at(*main.screens.menus, "missions_heading", on_screen(kMissionSelectPlace, {0, -560}), 64, Align::Centre, kTextGold);
    heading.text = main.words.missions_heading.text();
    // Four columns of tiles between the heading and the hint; a longer campaign makes the grid
    // finer, as many columns as rows, so that every tile keeps within the same square.
    const int count = main.progress.missions();
    int columns = 4;
    while (columns * columns < count) ++columns;
    const double scale = 4.0 / columns;
    const Vec2 first = Vec2{-234.0 - 66, -380.0 - 66} + Vec2{66, 66} * scale;  // the first tile's centre
    for (int k = 1; k <= count; ++k) {
        const int col = (k - 1) % columns, row = (k - 1) / columns;
        const std::string control = "mission:" + std::to_string(k);
        Button& b = button_at(Screen::MissionSelect, control, "button_mission",
                              on_screen(kMissionSelectPlace, first + Vec2{156.0 * col, 156.0 * row} * scale), Vec2{132, 132} * scale);
        b.trace_name = "mission" + std::to_string(k);
        b.caption = std::to_string(k);
        b.caption_size = static_cast<int>(48 * scale);
        b.scale = scale;
        main.screens.mission_buttons.push_back(&b);
    }
    Label& hint = label_at(*main.screens.menus, "missions_hint", on_screen(kMissionSelectPlace, {0, 240}), 28, Align::Centre, kTextLight);
    hint.text = main.words.missions_hint.text();
    Button& back = button_at(Screen::MissionSelect, "back", "button_round", on_screen(kMissionSelectPlace, {220, 480}), {120, 120});
    back.icon = "icon_back";
}

// The flight's pause button in the view's top-right corner, and the pause card's controls. They
// ride the camera, so they keep their place and size on screen whatever the flight's zoom.
void SceneBuilder::flight_controls() {
    Camera& hud = *main.bomber->camera;
    auto hud_button = [&](Node& parent, Screen screen, const char* control, const char* sprite, Vec2 local, Vec2 size, int layer) -> Button& {
        Button& b = world.create<Button>(parent, control);
        b.control = control;
        main.screens.control_screens[&b] = screen;
        b.sprite = sprite;
        b.size = size;
        b.position = local;
        b.layer = layer;
        main.screens.controls.push_back(&b);
        return b;
    };
    // Given from the view's top-right corner: the flight's gauges may move, the corner stays.
    const Vec2 top_right{kViewSize.x / 2, -kViewSize.y / 2};
    Button& pause = hud_button(hud, Screen::None, "pause", "button_round", top_right + Vec2{-74, 74}, {112, 112}, kLabels + 1);
    pause.icon = "icon_pause";
    pause.visible = false;
    main.screens.pause_button = &pause;

    main.screens.pause_controls = &world.create<Node>(*main.screens.pause_card, "pause_controls");
    main.screens.pause_controls->visible = false;
    // Go on stands nearest, quit farthest, the switches between: a tap meant to go on never quits.
    Button& go_on = hud_button(*main.screens.pause_controls, Screen::None, "resume", "button_wide", {0, 170}, {440, 120}, kPause + 2);
    go_on.caption = main.words.go_on.text();
    go_on.icon = "icon_play";
    Button& quit = hud_button(*main.screens.pause_controls, Screen::None, "quit", "button_wide", {0, 500}, {440, 120}, kPause + 2);
    quit.caption = main.words.quit.text();
    quit.icon = "icon_back";
    auto card_switch = [&](const char* control, const char* icon, double x) {
        sprite_at(*main.screens.pause_controls, "icon", icon, "normal", {x - 130, 330}, kPause + 2);
        Switch& sw = world.create<Switch>(*main.screens.pause_controls, control);
        sw.control = control;   // the same control as the main menu's: the shown one is pressed
        main.screens.control_screens[&sw] = Screen::None;
        sw.sprite = "switch";
        sw.size = {168, 84};
        sw.position = {x, 330};
        sw.layer = kPause + 2;
        main.screens.controls.push_back(&sw);
        return &sw;
    };
    main.screens.pause_music = card_switch("music", "icon_music", -120);
    main.screens.pause_sound = card_switch("sound", "icon_sound", 190);
}

// Mission select's retry, and under each tile the phase its kept checkpoint has reached.
void SceneBuilder::retry_control() {
    Button& retry = button_at(Screen::MissionSelect, "retry", "button_wide", on_screen(kMissionSelectPlace, {-70, 360}), {440, 120});
    retry.icon = "icon_retry";
    retry.visible = false;
    main.screens.retry_button = &retry;
    Button& watch = button_at(Screen::MissionSelect, "watch", "button_round", on_screen(kMissionSelectPlace, {220, 330}), {120, 120});
    watch.icon = "icon_watch";
    watch.visible = false;
    main.screens.watch_button = &watch;
    for (const Button* tile : main.screens.mission_buttons) {
        Label& line = label_at(*main.screens.menus, "checkpoint", tile->position + Vec2{0, 20} * tile->scale, static_cast<int>(24 * tile->scale),
                               Align::Centre, kTextLight);
        main.screens.checkpoint_lines.push_back(&line);
    }
}

void build_scene(World& world, Main2D& main) {
    SceneBuilder scene(world, main);
    scene.aircraft();
    scene.gauges();
    scene.pause_card();
    scene.flight_sounds();
    scene.bombs();
    scene.overlays();
    scene.menus();
    scene.title_screen();
    scene.main_menu();
    scene.mission_select();
    scene.flight_controls();
    scene.retry_control();
    scene.gun_flashes();
}

}  // namespace sortie
