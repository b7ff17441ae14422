// The game's reading of plain input events, headless: which button a finger presses (through
// the camera), that a press counts where it is let go, the tap in a flight, the focus ring, the
// back keys and the go-ahead after a pause.
#include "game_fixture.h"

#include "shell/game_view.h"

namespace sortie {
namespace {

constexpr auto kDown = PointerEvent::Action::Down;
constexpr auto kUp = PointerEvent::Action::Up;

// The tests hand events to game().handle() and then call applied(), which runs one tick and tells
// what the game made of them. Focus and the held look of a button can be read straight after
// handle(), with no tick between.
class ControlsTest : public GameFixture {
protected:
    // An ASSERT that fails here keeps the test's body from running, so the tests can rely on
    // starting at the title.
    void SetUp() override {
        write_save(R"({"llc":16})");
        boot();
        wait(2.5);
        ASSERT_EQ(main().screen_shown(), Screen::Title);
    }

    // Where the control shows in the view, as the page's state tells it to a finger.
    Vec2 place_of(const std::string& control) {
        // Worked out afresh at each call, so the place follows the camera. A place kept from
        // before the view moved may no longer lie on its button.
        for (const auto& [button, at] : GameView(game()).controls_in_view()) {
            if (button->control == control) return at;
        }
        // Marks the test as failed but lets it go on with a default place, so later failures in
        // the same test may only follow from this one.
        ADD_FAILURE() << "no control '" << control << "' shown";
        return {};
    }
    // A down and an up belong together by their finger number, so both halves of a press need the
    // same one.
    void pointer(PointerEvent::Action action, Vec2 at, std::int64_t finger = 7) {
        game().handle(PointerEvent{action, finger, at});
    }
    // No tick runs here: the press shows in the trace only once the caller has called applied().
    void touch(Vec2 at) {
        pointer(kDown, at);
        pointer(kUp, at);
    }
    // The input the game applied at the next tick, as the trace tells it ("tap", "press start").
    std::vector<std::string> applied() {
        // The trace is emptied first, so the answer holds this one tick's input and nothing older.
        // A test that needs earlier trace entries must read them before calling this.
        trace.clear();
        sim->run_ticks(1);
        std::vector<std::string> out;
        for (const auto& e : events("input")) {
            // A tap has no control to name; an input of another kind is taken as a press and must
            // carry one.
            out.push_back(e["kind"] == "tap" ? "tap" : "press " + e["control"].get<std::string>());
        }
        return out;
    }
    // Gives an empty text when no button has the focus, which the tables below use for a hidden
    // ring.
    std::string focused() {
        const Button* b = game().focus();
        return b ? b->control : "";
    }
    // The press starts a change of screen, and until-idle lets it finish before the screen is
    // checked. A failed ASSERT leaves only this helper, and the calling test runs on.
    void to_main_menu() {
        touch(place_of("start"));
        ASSERT_EQ(applied(), Strings{"press start"});
        sim->run(Scenario::parse("until-idle max 400", "test"));
        ASSERT_EQ(main().screen_shown(), Screen::MainMenu);
    }
    void into_a_flight() {
        // Invulnerable is switched on before the mission starts, so that a hit does not end the
        // flight while a test is sending its events.
        sim->run(Scenario::parse("press start; press missions; invulnerable on; press mission:2; wait 1", "test"));
        ASSERT_EQ(main().screen_shown(), Screen::None);
    }
    using Strings = std::vector<std::string>;
};

TEST_F(ControlsTest, AFingerPressesTheButtonItIsLiftedFrom) {
    const Vec2 start = place_of("start");
    const Vec2 beside = start + Vec2{300, 0};   // off the button, still in the view
    struct Case {
        const char* what;
        Vec2 down, up;
        Strings pressed;
    } cases[] = {
        {"slid off before it was lifted", start, beside, {}},
        {"slid onto the button", beside, start, {}},
        {"lifted inside the button's edge", start, start + Vec2{215, 55}, {"press start"}},   // last: it leaves the title
    };
    // A reference to the live button, so the loop sees held change as events are handled. The name
    // is checked next because the index alone does not say which button it is.
    const Button& start_button = *main().screens.controls_shown().at(0);
    ASSERT_EQ(start_button.control, "start");
    for (const Case& c : cases) {
        pointer(kDown, c.down);
        // Expected true in the first and last cases, which go down on the button, and false in the
        // second, which goes down beside it.
        EXPECT_EQ(start_button.held, c.down == start) << c.what << ": shown pressed while held";
        pointer(kUp, c.up);
        EXPECT_FALSE(start_button.held) << c.what;
        // This also runs the tick that uses up the case's input, so nothing is carried over into
        // the next case.
        EXPECT_EQ(applied(), c.pressed) << c.what;
    }
}

TEST_F(ControlsTest, EachFingerPressesOnlyItsOwnButton) {
    to_main_menu();
    const Button& sound = *main().screens.sound_switch;
    pointer(kDown, place_of("music"), 1);
    pointer(kDown, place_of("sound"), 2);
    // A press needs the finger to lift from the button it went down on. Finger 1 went down on
    // music, so lifting it over sound presses neither button, yet it must still let go of music.
    pointer(kUp, place_of("sound"), 1);   // finger 1 slid onto the other finger's button
    EXPECT_TRUE(sound.held) << "still held by finger 2";
    EXPECT_FALSE(main().screens.music_switch->held);
    EXPECT_EQ(applied(), Strings{});
    pointer(kUp, place_of("sound"), 2);
    EXPECT_FALSE(sound.held);
    EXPECT_EQ(applied(), Strings{"press sound"});
}

TEST_F(ControlsTest, TouchesAreReadThroughTheCamerasViewAndZoom) {
    to_main_menu();
    wait(2);   // the view glides onto the menu
    Camera& camera = *main().bomber->camera;
    const Vec2 at_full_size = place_of("link:4");
    // Set directly on the camera with no tick before the next place_of, which has to read the new
    // zoom and view at once.
    camera.shown_zoom = 0.5;
    camera.view = camera.view + Vec2{40, -25};
    const Vec2 zoomed = place_of("link:4");
    // Makes sure that the old place is well off the button; otherwise the first touch below could
    // hit it by chance and tell nothing about the zoom.
    ASSERT_GT(std::abs(zoomed.x - at_full_size.x), 60) << "the zoom moves the button in the view";
    touch(at_full_size);
    EXPECT_EQ(applied(), Strings{}) << "where the button was before the zoom";
    // The tick run by applied() above lies between measuring this place and touching it, so the
    // test also relies on the camera keeping its zoom and view over that tick.
    touch(zoomed);
    EXPECT_EQ(applied(), Strings{"press link:4"});
}

TEST_F(ControlsTest, InAFlightEveryTapControlIsATapAndTheMenuKeysAreNothing) {
    into_a_flight();
    const struct {
        const char* what;
        InputEvent event;
        Strings made;
    } cases[] = {
        {"a finger anywhere", PointerEvent{kDown, 3, {600, 1200}}, {"tap"}},
        {"the mouse", PointerEvent{kDown, PointerEvent::kMouse, {10, 10}}, {"tap"}},
        {"a finger lifted", PointerEvent{kUp, 3, {600, 1200}}, {}},
        {"Space", KeyEvent{Key::Space}, {"tap"}},
        {"Up", KeyEvent{Key::Up}, {"tap"}},
        {"gamepad A", PadButtonEvent{PadButton::A}, {"tap"}},
        {"Enter", KeyEvent{Key::Enter}, {}},
        {"Tab", KeyEvent{Key::Tab}, {}},
        {"the D-pad's up", PadButtonEvent{PadButton::Up}, {}},
    };
    // One tick for each event, so that a tap is counted for the event that made it.
    for (const auto& c : cases) {
        game().handle(c.event);
        EXPECT_EQ(applied(), c.made) << c.what;
        // Checked for Tab and the D-pad above all: on a menu they bring up the focus ring, in a
        // flight they must not.
        EXPECT_EQ(focused(), "") << c.what;
    }
    EXPECT_FALSE(game().holding());
}

TEST_F(ControlsTest, TheFocusRingGoesInReadingOrderAndEnterPressesIt) {
    to_main_menu();
    const struct {
        InputEvent event;
        const char* focus;
    } steps[] = {
        {KeyEvent{Key::Enter}, "missions"},        // the first Enter only shows the ring
        {KeyEvent{Key::Tab}, "survival"},
        {KeyEvent{Key::Right}, "music"},
        {KeyEvent{Key::Down}, "sound"},            // same row, left to right
        {PadButtonEvent{PadButton::Down}, "link:1"},
        {KeyEvent{Key::Tab, true}, "sound"},
        {KeyEvent{Key::Left}, "music"},
        {KeyEvent{Key::Up}, "survival"},           // the arrow up goes back as the D-pad's does
        {KeyEvent{Key::Down}, "music"},
        {PadButtonEvent{PadButton::Up}, "survival"},
        {PadButtonEvent{PadButton::Left}, "missions"},
        {KeyEvent{Key::Left}, "link:4"},           // round from the first to the last
        {KeyEvent{Key::Tab}, "missions"},
        {KeyEvent{Key::Tab}, "survival"},
        {PointerEvent{kDown, 1, {5, 5}}, ""},      // a finger hides the ring...
        {KeyEvent{Key::Tab}, "missions"},          // ...which comes back at the start
    };
    // The steps build on each other, as each starts from the focus the one before left, so a step
    // put in or taken out shifts what the later ones expect.
    for (const auto& s : steps) {
        game().handle(s.event);
        EXPECT_EQ(focused(), s.focus);
    }
    // The one tick after all the steps finds no press: moving the ring presses nothing, and
    // neither does the Enter that first showed it.
    EXPECT_EQ(applied(), Strings{});

    struct {
        const char* what;
        InputEvent event;
    } presses[] = {{"Enter", KeyEvent{Key::Enter}}, {"gamepad A", PadButtonEvent{PadButton::A}},
                   {"gamepad Start", PadButtonEvent{PadButton::Start}}};
    // Each round starts with the ring on missions, where the steps above left it. Two Tabs go by
    // survival to music, the press leaves the ring there, and two Shift-Tabs bring it back for the
    // next round.
    for (const auto& p : presses) {
        game().handle(KeyEvent{Key::Tab});
        game().handle(KeyEvent{Key::Tab});
        ASSERT_EQ(focused(), "music") << p.what;
        game().handle(p.event);
        EXPECT_EQ(applied(), Strings{"press music"}) << p.what;
        game().handle(KeyEvent{Key::Tab, true});
        game().handle(KeyEvent{Key::Tab, true});
    }
}

TEST_F(ControlsTest, EveryBackKeyGoesBack) {
    sim->run(Scenario::parse("press start; press missions", "test"));
    for (InputEvent back : {InputEvent{KeyEvent{Key::Escape}}, InputEvent{KeyEvent{Key::Back}},
                            InputEvent{PadButtonEvent{PadButton::B}}, InputEvent{PadButtonEvent{PadButton::Back}}}) {
        // The screen is not set up again between the keys, so each one is read on whatever screen
        // the one before it led to.
        game().handle(back);
        EXPECT_EQ(applied(), Strings{"press back"});
    }
}

TEST_F(ControlsTest, AfterAPauseInAFlightATouchIsTheGoAhead) {
    into_a_flight();
    // Losing the focus pauses the flight, and getting it back does not resume it: the title still
    // says Paused below.
    game().set_focus(false);
    game().set_focus(true);
    game().handle(KeyEvent{Key::Tab});
    game().handle(PointerEvent{kUp, 1, {360, 640}});
    // The tick gives both events the chance to take effect, so the check of the title does not
    // pass merely because nothing has run yet.
    sim->run_ticks(1);
    EXPECT_EQ(main().screens.pause_title->text, "Paused") << "neither a focus key nor a lifted finger goes on";
    // The same finger and place as the lift above, so it is the action alone, down and not up,
    // that moves the title on from Paused to 3.
    game().handle(PointerEvent{kDown, 1, {360, 640}});
    sim->run_ticks(1);
    EXPECT_EQ(main().screens.pause_title->text, "3");
}

}  // namespace
}  // namespace sortie
