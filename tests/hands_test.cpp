// The controls in the player's hands, played headless: the pause by hand and its card (go on,
// quit, the sound switches), a quit from a mission and from survival, mission select's retry and
// the tiles' kept phases, the pass card's account, and every way a finger, key or gamepad
// reaches them.
#include "game_fixture.h"

#include "shell/game_view.h"

namespace sortie {
namespace {

using Strings = std::vector<std::string>;
constexpr auto kDown = PointerEvent::Action::Down;
constexpr auto kUp = PointerEvent::Action::Up;

class Hands : public GameFixture {
protected:
    // A game at mission select with every mission open.
    void open(std::uint64_t seed = 1) {
        // Only llc is given; the other saved values take their defaults, a score of 0 with music
        // and sound on, as the save files checked below show.
        write_save(R"({"llc":16})");
        boot(seed);
        run("wait 2.5; press start; press missions");
    }
    void run(const std::string& scenario) { sim->run(Scenario::parse(scenario, "test")); }
    Bomber& bomber() { return *main().bomber; }
    // The world's clock, not the number of ticks run: it stands still during a pause, the count-in
    // and a replay, which the tests use to tell that the flight is held.
    Tick now() { return game().world.scheduler.now(); }
    // Passing an earlier trace.size() as `from` counts only what happened since then.
    std::size_t count(const std::string& ev, std::size_t from = 0) const {
        std::size_t n = 0;
        for (std::size_t i = from; i < trace.size(); ++i) n += trace[i]["ev"] == ev;
        return n;
    }
    bool shows(const std::string& control) {
        for (const Button* b : main().screens.controls_shown()) {
            if (b->control == control) return true;
        }
        return false;
    }
    Vec2 place_of(const std::string& control) {
        for (const auto& [button, at] : GameView(game()).controls_in_view()) {
            if (button->control == control) return at;
        }
        // ADD_FAILURE marks the test failed but does not stop it, so the caller goes on with the
        // zero position returned below.
        ADD_FAILURE() << "no control '" << control << "' shown";
        return {};
    }
    // Both events are handed over with no tick between them. What they cause shows only once a
    // tick has run, so callers follow this with applied().
    void touch(Vec2 at, std::int64_t finger = 5) {
        game().handle(PointerEvent{kDown, finger, at});
        game().handle(PointerEvent{kUp, finger, at});
    }
    // The input the game applied at the next tick, as the trace tells it.
    Strings applied() {
        // This runs a tick itself, so each call also moves the game on by one. Inputs applied
        // directly by press() before the call are not included, since the reading starts at the
        // present end of the trace.
        const std::size_t from = trace.size();
        sim->run_ticks(1);
        Strings out;
        for (std::size_t i = from; i < trace.size(); ++i) {
            if (trace[i]["ev"] != "input") continue;
            out.push_back(trace[i]["kind"] == "tap" ? "tap" : "press " + trace[i]["control"].get<std::string>());
        }
        return out;
    }
    // The trace from `from` on without its input lines and game times: what the game did.
    Strings effects_since(std::size_t from) const {
        Strings out;
        for (std::size_t i = from; i < trace.size(); ++i) {
            if (trace[i]["ev"] == "input") continue;
            // The event is copied so that dropping its time leaves the collected trace whole.
            // Without times, two flights begun at different moments can be compared line by line.
            nlohmann::json e = trace[i];
            e.erase("t");
            out.push_back(e.dump());
        }
        return out;
    }
};

TEST_F(Hands, APauseByHandStopsTheFlightAndGoingOnCountsIn) {
    open();
    EXPECT_FALSE(press("pause")) << "no pause button on a menu";
    run("invulnerable on; press mission:2; wait 3");
    ASSERT_TRUE(shows("pause"));
    EXPECT_FALSE(press("resume")) << "nothing to go on from";
    EXPECT_FALSE(press("quit")) << "no quit without the pause card";
    const Vec2 at = bomber().position;
    const Tick stopped = now();
    const std::size_t from = trace.size();
    ASSERT_TRUE(press("pause"));
    // The five seconds of ticks run while the game is held, so they reach neither the clock nor
    // the aircraft.
    run("wait 5; tap");   // the tap on the card is the go-ahead...
    EXPECT_EQ(now(), stopped) << "the clock stood still";
    EXPECT_EQ(bomber().position, at);
    EXPECT_EQ(count("spawn", from) + count("label", from) + count("bar", from), 0u) << "no step, no spawn, no altitude change";
    EXPECT_FALSE(press("pause")) << "not while counting in";
    EXPECT_FALSE(shows("resume"));
    sim->run_ticks(1);
    EXPECT_EQ(main().screens.pause_title->text, "3") << "...and counting in has begun";
    // With the tick before it, this makes kCountInTicks + 1 ticks since the go-ahead. The hold is
    // over by then but the world has not yet moved; the next tick is its first step.
    sim->run_ticks(Game::kCountInTicks);
    EXPECT_FALSE(game().holding());
    EXPECT_EQ(now(), stopped);
    sim->run_ticks(1);
    EXPECT_EQ(now(), stopped + 1);
    ASSERT_TRUE(press("pause"));
    EXPECT_FALSE(press("pause")) << "already paused";
    EXPECT_FALSE(press("mission:3")) << "the menus stay out of reach";
    ASSERT_TRUE(press("resume"));
    run("wait 3");
    // The count-in uses up part of these 180 ticks, so the clock gains less than three seconds;
    // more than 60 ticks is enough to show that the flight goes on.
    EXPECT_GT(now(), stopped + 60) << "going on";
    EXPECT_GT(count("spawn", from), 0u);
    EXPECT_EQ(main().runs_under_way, 1);
}

TEST_F(Hands, ThePauseCardsSwitchesAreTheMainMenus) {
    open();
    run("invulnerable on; press mission:2; wait 2; press pause");
    const std::size_t from = trace.size();
    // One press must change both switches and the setting behind them, yet be traced as a single
    // switch event. The save is read with no tick run in between, so it has to be written by the
    // press itself.
    ASSERT_TRUE(press("music"));
    EXPECT_FALSE(main().screens.music_switch->on);
    EXPECT_FALSE(main().screens.pause_music->on);
    EXPECT_EQ(main().musicsound, 0);
    ASSERT_EQ(count("switch", from), 1u);
    EXPECT_TRUE(game().holding()) << "a switch does not end the pause";
    EXPECT_EQ(read_file("data.json"), R"({"llc":16,"score":0,"musicsound":0,"gamesound":1})" "\n");
}

TEST_F(Hands, AQuitKeepsTheCheckpointWithoutTheCrashsSoundOrCard) {
    open();
    run("invulnerable on; autopilot hold; press mission:2; wait 20; press pause");  // phase 1 runs from 10 s to 67 s
    const std::size_t from = trace.size();
    ASSERT_TRUE(press("quit"));
    // No tick has run since the press: the quit does its work inside apply(), without the wait of
    // a crash sequence.
    EXPECT_EQ(main().screen_shown(), Screen::MissionSelect) << "back at once";
    // The phase kept is counted from 0 while mission select's line counts from 1, so a 1 here
    // reads "phase 2/4" below. The lines are indexed by mission number less one.
    EXPECT_EQ(main().templlctwo(), 1);
    for (std::size_t i = from; i < trace.size(); ++i) {
        EXPECT_FALSE(trace[i]["ev"] == "audio" && trace[i]["player"] == "crash" && trace[i]["action"] == "play") << "no crash sound";
        // The card may still be moved, but only to y 3000, where it is out of sight.
        if (trace[i]["ev"] == "move" && trace[i]["node"] == "gameover_overlay") {
            EXPECT_EQ(trace[i]["y"], 3000) << "no card";
        }
    }
    EXPECT_FALSE(game().holding());
    EXPECT_EQ(main().runs_under_way, 0);
    EXPECT_FALSE(bomber().crash);
    EXPECT_EQ(bomber().flag, 0);
    EXPECT_TRUE(shows("retry"));
    EXPECT_EQ(main().screens.checkpoint_lines[1]->text, "phase 2/4");

    // The mission's own button resumes where the quit left it.
    const std::size_t again = trace.size();
    run("wait 2; press mission:2; wait 0.5");
    bool resumed_at_phase_1 = false;
    // One bar event with phase 1's value among those since the press is enough; others may come
    // before or after it.
    for (std::size_t i = again; i < trace.size(); ++i) resumed_at_phase_1 |= trace[i]["ev"] == "bar" && trace[i]["value"] == 10;
    EXPECT_TRUE(resumed_at_phase_1) << "phase 1's bar value";
}

TEST_F(Hands, RetryFliesExactlyAsTheMissionsOwnButton) {
    // The same crash twice, then the retry in one game and the mission's button in the other.
    Strings flown[2];
    for (int way = 0; way < 2; ++way) {
        trace.clear();
        // The first game has to be gone before open() rewrites the save in the folder both games
        // share; boot() alone would replace it only after that write. The same seed then gives
        // both games the same flight up to the crash.
        sim.reset();
        open(7);
        // Fifteen seconds of protected level flight pass the start of phase 1 at 10 s. Letting go
        // of the autopilot and the protection then brings the aircraft down inside that phase.
        run("press mission:2; invulnerable on; autopilot hold; wait 15; autopilot off; invulnerable off; until-idle max 200");
        ASSERT_EQ(main().templlctwo(), 1) << "crashed in phase 1";
        ASSERT_TRUE(shows("retry"));
        // focus() can be null, so it is tested first; a missing focus then fails the comparison
        // instead of being dereferenced.
        EXPECT_EQ(game().focus() ? game().focus()->control : "", "retry") << "the ring waits on it";
        EXPECT_EQ(main().screens.checkpoint_lines[1]->text, "phase 2/4");
        EXPECT_EQ(main().screens.checkpoint_lines[0]->text, " ");
        const std::size_t from = trace.size();
        // Only the control pressed differs between the two ways, and effects_since() leaves the
        // input lines out, so the lists must match entirely.
        run(way == 0 ? "press retry; wait 4" : "press mission:2; wait 4");
        flown[way] = effects_since(from);
        EXPECT_FALSE(shows("retry")) << "gone once flown";
    }
    // Two empty lists would also be equal, so the flight must first be shown to have produced
    // something.
    ASSERT_GT(flown[0].size(), 20u);
    EXPECT_EQ(flown[0], flown[1]);
}

TEST_F(Hands, WatchHoldsTheWorldForTheReplayAndChangesNothing) {
    open(7);
    EXPECT_FALSE(press("watch")) << "nothing to watch before a crash";
    run("press mission:2; invulnerable on; autopilot hold; wait 15; autopilot off; invulnerable off; until-idle max 200");
    const FlightPicture::CrashSight& sight = main().picture.crash_sight;
    ASSERT_TRUE(sight.known) << "what hit the aircraft is known";
    EXPECT_LE(sight.tick, now());
    ASSERT_TRUE(shows("watch"));
    const Vec2 aircraft = bomber().global_position();
    const std::size_t from = trace.size();
    const Tick stopped = now();
    ASSERT_TRUE(press("watch"));
    const std::optional<GameView::Watch> watching = GameView(game()).watch();
    ASSERT_TRUE(watching);
    // The 180 ticks watched are spread over 360 ticks of showing.
    EXPECT_EQ(watching->watch_ticks, 2 * watching->watched_ticks) << "half speed";
    EXPECT_EQ(watching->watched_ticks, 180) << "three seconds";
    // One tick short of kWatchTicks the replay is still on, and the next tick ends it. The clock
    // is unchanged throughout.
    sim->run_ticks(Game::kWatchTicks - 1);
    EXPECT_TRUE(game().watching());
    EXPECT_EQ(now(), stopped) << "the world waits for the replay";
    sim->run_ticks(1);
    EXPECT_FALSE(game().watching()) << "and then it is over";
    // The one new trace line is the input event of the press, so the replay adds no sound, move or
    // spawn to the trace.
    EXPECT_EQ(trace.size(), from + 1) << "nothing but the press itself is told";
    EXPECT_EQ(bomber().global_position(), aircraft) << "back where it was";
    EXPECT_TRUE(shows("retry"));
    EXPECT_TRUE(shows("watch")) << "it can be watched again";

    // A press during the replay ends it and acts.
    ASSERT_TRUE(press("watch"));
    sim->run_ticks(10);
    // Retry does not have to wait for the replay or be pressed twice: the same press ends the
    // replay and starts the run.
    ASSERT_TRUE(press("retry"));
    EXPECT_FALSE(game().watching());
    EXPECT_EQ(main().runs_under_way, 1);
    EXPECT_FALSE(shows("watch"));
    run("press pause; press quit");
    EXPECT_FALSE(shows("watch")) << "a quit is no crash: nothing to watch";
}

TEST_F(Hands, AQuitFromSurvivalEndsTheRunWithItsScoreCounted) {
    open();
    // Of the 9.5 seconds, 3 go to getting ready and 6.5 to scoring, which gives 6 points. The
    // extra half second keeps the pause well away from the moment a point is added.
    run("press back; invulnerable on; autopilot hold; press survival; wait 9.5; press pause");
    const std::size_t from = trace.size();
    ASSERT_TRUE(press("quit"));
    EXPECT_EQ(main().screen_shown(), Screen::MainMenu);
    EXPECT_EQ(main().score, 6) << "three get-ready seconds, then a point a second";
    EXPECT_EQ(read_file("data.json"), R"({"llc":16,"score":6,"musicsound":1,"gamesound":1})" "\n");
    EXPECT_EQ(main().speed, -400) << "as a crash leaves it";
    for (std::size_t i = from; i < trace.size(); ++i) {
        EXPECT_FALSE(trace[i]["ev"] == "audio" && trace[i]["player"] == "crash" && trace[i]["action"] == "play");
    }
    EXPECT_FALSE(shows("retry"));
    EXPECT_EQ(main().runs_under_way, 0);
    run("wait 2; press survival; wait 1");
    EXPECT_EQ(main().runs_under_way, 1) << "a new run starts as after a crash";
}

TEST_F(Hands, APauseForTheWindowOffersTheSameCardOnlyWhileTheFlightCanBeLeft) {
    open();
    run("invulnerable on; press mission:2; wait 2");
    // Losing the focus pauses the flight, and getting it back does not resume it: the card stays
    // until the player goes on.
    game().set_focus(false);
    game().set_focus(true);
    EXPECT_TRUE(shows("quit"));
    ASSERT_TRUE(press("resume"));
    run("wait 2");
    run("wait 2; invulnerable off");
    // Stepping tick by tick stops at the very tick of the crash, while its sequence is still
    // running; until-idle would run past the state to be checked. The 30 seconds only bound the
    // loop.
    for (int i = 0; i < 30 * 60 && !bomber().crash; ++i) sim->run_ticks(1);   // down, into its crash second
    ASSERT_TRUE(bomber().crash);
    EXPECT_FALSE(shows("pause")) << "the crash sequence is not to be cut short";
    game().set_focus(false);
    game().set_focus(true);
    // Losing the focus still holds the game during the crash sequence, but the quit is neither
    // shown nor accepted.
    EXPECT_TRUE(game().holding());
    EXPECT_FALSE(shows("quit"));
    EXPECT_FALSE(press("quit"));
}

TEST_F(Hands, ThePassCardTellsTheFlight) {
    open();
    run("press mission:3; wait 3; until-idle max 100");   // down, somewhere in mission 3
    // The first flight ended in a crash, so this retry is the second attempt that the card counts.
    run("invulnerable on; autopilot hold; press retry");
    // The cast is unchecked, so this label must remain the overlay's second child. The reference
    // is taken before the pass and reads the live text later.
    const Label& detail = *static_cast<const Label*>(main().cards.passed_overlay->children.at(1));
    // The loop stops as soon as the flight is over, because the text is cleared again by the time
    // the game is idle. The assertion after it tells a real end from running out of the 200
    // seconds.
    for (int i = 0; i < 200 * 60 && bomber().flag == 1; ++i) sim->run_ticks(1);
    ASSERT_EQ(bomber().flag, 0);
    EXPECT_NE(detail.text.find("2 attempts, "), std::string::npos) << detail.text;
    EXPECT_NE(detail.text.find(" flown, 4 phases"), std::string::npos) << detail.text;
    run("until-idle");
    EXPECT_EQ(detail.text, " ") << "gone with the card";
    EXPECT_EQ(main().screens.checkpoint_lines[2]->text, " ") << "a pass keeps no phase";
    // A pass also sets the mission's attempts back to 0, so its next flight is counted afresh.
    EXPECT_EQ(main().progress.attempts(3), 0);
}

TEST_F(Hands, EveryWayToPauseGoOnAndQuit) {
    open();
    run("invulnerable on; press mission:2; wait 1");
    const struct {
        const char* what;
        InputEvent pause;
        InputEvent go_on;
    } ways[] = {
        {"Escape, twice", KeyEvent{Key::Escape}, KeyEvent{Key::Escape}},
        {"P, twice", KeyEvent{Key::P}, KeyEvent{Key::P}},
        {"a phone's or the browser's back", KeyEvent{Key::Back}, KeyEvent{Key::Back}},
        {"gamepad Start, twice", PadButtonEvent{PadButton::Start}, PadButtonEvent{PadButton::Start}},
        {"gamepad B goes on", KeyEvent{Key::Escape}, PadButtonEvent{PadButton::B}},
        {"Space goes on", KeyEvent{Key::P}, KeyEvent{Key::Space}},
    };
    for (const auto& w : ways) {
        game().handle(w.pause);
        EXPECT_EQ(applied(), Strings{"press pause"}) << w.what;
        EXPECT_TRUE(main().screens.pause_offered) << w.what;
        game().handle(w.go_on);
        const Strings went = applied();
        // Some ways go on by the resume control and others by a tap on the card; both must start
        // the count-in.
        EXPECT_TRUE(went == Strings{"press resume"} || went == Strings{"tap"}) << w.what;
        EXPECT_TRUE(game().counting_in()) << w.what;
        // A pause is refused while counting in, so the flight has to be moving again before the
        // next way is tried.
        sim->run_ticks(Game::kCountInTicks + 2);
    }

    // A finger: the pause button, not a climb; then the card's own buttons.
    const Vec2 pause = place_of("pause");
    EXPECT_GT(pause.x, kViewSize.x - 130) << "the top-right corner";
    EXPECT_LT(pause.y, 130);
    // 48 CSS px on a screen 390 wide is 48 * 720 / 390, about 88.6 px of the 720 px view, hence
    // 89.
    EXPECT_GE(main().screens.size_in_view(*main().screens.pause_button).x, 89) << "48 CSS px on a 390 px wide phone";
    game().handle(PointerEvent{kDown, 2, pause});
    // The button acts when the finger is lifted, so the touch alone must give no input at all,
    // neither a press nor a tap.
    EXPECT_EQ(applied(), Strings{}) << "a finger on the pause button does not climb";
    game().handle(PointerEvent{kUp, 2, pause});
    EXPECT_EQ(applied(), Strings{"press pause"});
    touch(place_of("sound"));
    EXPECT_EQ(applied(), Strings{"press sound"});
    EXPECT_TRUE(game().holding());
    touch(place_of("resume"));
    EXPECT_EQ(applied(), Strings{"press resume"});
    sim->run_ticks(Game::kCountInTicks + 2);
    touch({200, 900});
    EXPECT_EQ(applied(), Strings{"tap"}) << "anywhere else a finger climbs";
    touch(pause);
    // The result is not needed; the call runs the tick in which the pause takes effect, so that
    // the card is up for the keys below.
    applied();
    // The keyboard on the card: the ring goes round its controls, Up as well.
    game().handle(KeyEvent{Key::Tab});
    EXPECT_EQ(game().focus()->control, "resume");
    game().handle(KeyEvent{Key::Down});
    EXPECT_EQ(game().focus()->control, "music");
    game().handle(KeyEvent{Key::Up});
    EXPECT_EQ(game().focus()->control, "resume");
    game().handle(KeyEvent{Key::Left});
    EXPECT_EQ(game().focus()->control, "quit") << "round from the first to the last, farthest down";
    touch(place_of("quit"));
    EXPECT_EQ(applied(), Strings{"press quit"});
    EXPECT_EQ(main().screen_shown(), Screen::MissionSelect);
    sim->run_ticks(1);
    EXPECT_EQ(game().focus() ? game().focus()->control : "", "retry");
    // Enter presses whatever control has the focus, here the retry that received it after the
    // quit.
    game().handle(KeyEvent{Key::Enter});
    EXPECT_EQ(applied(), Strings{"press retry"});
    EXPECT_EQ(main().runs_under_way, 1);
}

}  // namespace
}  // namespace sortie
