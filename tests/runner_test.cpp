// The mission runner played through the simulator: durations, checkpoints, the pass and crash
// sequences and the ad roll.
#include "game_fixture.h"
#include "shipped_spawns.h"

namespace sortie {
namespace {

// Flies missions in a simulated game and judges them by the trace of events, the game's own fields
// and data.json. A test first calls open(), which boots the game and brings it to mission select,
// then may set a checkpoint or a flag by hand, and then calls fly() and until_idle(), or
// crash_after() for a run that is to fail. The trace grows through the whole test, so a test notes
// trace.size() before a flight and scans from there; otherwise events of the boot or of an earlier
// flight would be counted too.
class Missions : public GameFixture {
protected:
    // A game at the mission-select screen with `cleared` missions passed.
    void open(int cleared, std::uint64_t seed = 1) {
        // The save must be there before boot(), since the game takes its count from it: open(3)
        // writes {"llc":3}, and the keys left out take their defaults.
        write_save(R"({"llc":)" + std::to_string(cleared) + "}");
        boot(seed);
        wait(2);
        ASSERT_TRUE(press("start"));
        ASSERT_TRUE(press("missions"));
        // With contacts switched off, a flight ends in a pass unless crash_after() sets the crash
        // flag itself.
        sim->run(Scenario::parse("invulnerable on; autopilot hold", "test"));
    }
    void fly(int k) { ASSERT_TRUE(press("mission:" + std::to_string(k))); }
    void until_idle() { sim->run(Scenario::parse("until-idle max 400", "test")); }
    // What a contact does: the aircraft's physics sets crash; the runner sees it at its next check.
    void crash_after(double seconds) {
        // Called straight after fly(), so the seconds count from the press.
        wait(seconds);
        main().bomber->crash = true;
    }
    Bomber& bomber() { return *main().bomber; }
    std::string services_line(int mission, int line) { return main().services.missions->narration().find(mission, line)->text; }
    double now() { return seconds_at(sim->game().world.scheduler.now()); }
    // The values the bar has moved to since trace event `from`, starting from `before`.
    std::vector<double> bar_moves_since(std::size_t from, double before) const {
        // `before` follows the bar as the loop goes, so an event that repeats the current value is
        // no move: starting from 50, the events 50, 51, 51, 52 give 51, 52.
        std::vector<double> values;
        for (std::size_t i = from; i < trace.size(); ++i) {
            if (trace[i]["ev"] != "bar" || trace[i]["value"] == before) continue;
            before = trace[i]["value"];
            values.push_back(before);
        }
        return values;
    }
    // Tells only that the node was moved, not where to; a test that cares about the place must
    // read x or y itself.
    bool moved(const char* node, std::size_t from) const {
        for (std::size_t i = from; i < trace.size(); ++i) if (trace[i]["ev"] == "move" && trace[i]["node"] == node) return true;
        return false;
    }
};

struct RunCase {
    int mission;
    double seconds;      // from the press to the return to mission select
    // Below bar_max where END makes the last jump (84 of 85 in mission 1), equal to it where the
    // steps fill the bar themselves (198 of 198 in mission 4).
    double bar_at_end;   // where the bar stands when END begins
    double bar_max;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test beside the fixture's own.
class UnbrokenRun : public Missions, public ::testing::WithParamInterface<RunCase> {};

TEST_P(UnbrokenRun, LastsItsScriptAndFillsTheBarAsWritten) {
    const RunCase c = GetParam();
    // Mission k is open once k - 1 are passed. The floor of 3 makes missions 1 to 3 repeats of
    // cleared ones, so that the count checked below must stay at 3 for them, while mission 4
    // raises it from 3 to 4.
    open(std::max(3, c.mission - 1));
    const double pressed = now();
    const std::size_t from = trace.size();
    fly(c.mission);
    until_idle();
    double returned = -1, bar_before_end = -1;
    std::vector<double> bars;
    for (std::size_t i = from; i < trace.size(); ++i) {
        const auto& e = trace[i];
        // Only the first move of the overlay counts; once bar_before_end is set, later moves are
        // passed over.
        if (e["ev"] == "move" && e["node"] == "passed_overlay" && bar_before_end < 0) {
            // END sets the bar to its maximum just before it shows the overlay; when that set
            // changed the bar, it is the event right before this one.
            const bool end_set_it = trace[i - 1]["ev"] == "bar";
            // `bars` holds the values up to this event. In mission 1 it ends 84, 85 and the last
            // but one is taken; in mission 4 END changes nothing and the last, 198, is taken.
            bar_before_end = bars[bars.size() - (end_set_it ? 2 : 1)];
        }
        if (e["ev"] == "bar") bars.push_back(e["value"]);
        // There is no break, so the last move to the mission-select place gives the time of
        // return.
        if (e["ev"] == "move" && e["node"] == "bomber" && e["x"] == kMissionSelectPlace.x && e["y"] == kMissionSelectPlace.y) returned = e["t"];
    }
    EXPECT_DOUBLE_EQ(returned - pressed, c.seconds);
    EXPECT_EQ(bar_before_end, c.bar_at_end);
    EXPECT_EQ(main().bomber->levelbar->max, c.bar_max);
    EXPECT_EQ(main().llc, std::max(3, c.mission)) << "a pass raises the count to its own number, never lowers it";
    EXPECT_EQ(main().checkpoint(c.mission), 0);
    EXPECT_EQ(bomber().flag, 0);
    EXPECT_EQ(bomber().x, 1);
    EXPECT_FALSE(bomber().crash);
}

INSTANTIATE_TEST_SUITE_P(AllMissions, UnbrokenRun, ::testing::Values(
    RunCase{1, 86, 84, 85}, RunCase{2, 108, 109, 113}, RunCase{3, 79, 76, 78}, RunCase{4, 190, 198, 198},
    RunCase{5, 153, 150, 150}, RunCase{6, 192, 189, 189}, RunCase{7, 136, 133, 134}, RunCase{8, 98, 95, 100},
    RunCase{9, 160, 157, 158}, RunCase{10, 230, 227, 228}, RunCase{11, 230, 227, 228}, RunCase{12, 226, 223, 224},
    RunCase{13, 228, 225, 226}, RunCase{14, 228, 225, 226}, RunCase{15, 181, 178, 179}, RunCase{16, 211, 208, 209}),
    [](const auto& info) { return "mission" + std::to_string(info.param.mission); });

TEST_F(Missions, EveryNarrationLineStaysUpLongEnoughToRead) {
    open(16);
    int flown = 0;
    for (const auto& [k, script] : main().services.missions->all()) {
        const std::size_t from = trace.size();
        fly(k);
        until_idle();
        ++flown;
        std::vector<std::pair<double, std::string>> shown;
        for (std::size_t i = from; i < trace.size(); ++i) {
            if (trace[i]["ev"] == "label" && trace[i]["label"] == "instructions") shown.emplace_back(trace[i]["t"], trace[i]["text"]);
        }
        std::size_t timed = 0;  // lines whose time on screen was measured
        // The last text has no successor to end its time, so it is not measured. Writing i + 1 <
        // size also keeps an empty list from wrapping round, as size - 1 would.
        for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
            // A single space is the blanked label: there is nothing to read, but its time still
            // ends the line before it.
            if (shown[i].second == " ") continue;
            const double seconds = shown[i + 1].first - shown[i].first;
            // A glance plus fifteen characters a second: a quick reader's pace mid-flight.
            EXPECT_LE(shown[i].second.size(), 8 + 15 * seconds) << "mission " << k << ": \"" << shown[i].second << "\" for " << seconds << " s";
            ++timed;
        }
        // Every line a script shows, and the "Get ready" before it, is followed by another text.
        EXPECT_GE(timed, script.narration.size()) << "mission " << k << " showed fewer lines than its script names";
        EXPECT_GT(timed, 0u) << "mission " << k << " showed no line at all";
    }
    // Without this, an empty mission list would pass the test with nothing flown.
    EXPECT_EQ(flown, 16);
}

struct ResumeCase {
    int mission, phase;
    double bar;     // the value the resumed run sets first
    int steps;      // one-second steps before END
    int releases;   // bombs released in the resumed run
};

class Resumption : public Missions, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(Resumption, StartsAtTheCheckpointsPhaseWithItsBarValue) {
    const ResumeCase c = GetParam();
    open(15);
    // Stands in for an earlier crash: the next start of this mission takes its phase from here.
    main().checkpoint(c.mission) = c.phase;
    const double before = bomber().levelbar->value;
    const std::size_t from = trace.size();
    const double pressed = now();
    fly(c.mission);
    until_idle();
    EXPECT_EQ(bar_moves_since(from, before).front(), c.bar);
    double returned = 0;
    int releases = 0;
    for (std::size_t i = from; i < trace.size(); ++i) {
        const auto& e = trace[i];
        if (e["ev"] == "move" && e["node"] == "bomber" && e["x"] == kMissionSelectPlace.x) returned = e["t"];
        // Each move of either bomb node counts as one release.
        if (e["ev"] == "move" && (e["node"] == "bomb1" || e["node"] == "bomb2")) ++releases;
    }
    // One second for each step, then three from END to the return: mission 13 from phase 1 takes
    // 214 + 3 = 217 seconds.
    EXPECT_DOUBLE_EQ(returned - pressed, c.steps + 3);
    EXPECT_EQ(releases, c.releases);
}

// In each row bar + steps is the bar_at_end of the same mission in the table of unbroken runs: for
// mission 13, 11 + 214 and 162 + 63 both make 225. A change to a script's length has to be carried
// into both tables.
INSTANTIATE_TEST_SUITE_P(Missions13To16, Resumption, ::testing::Values(
    ResumeCase{13, 1, 11, 214, 2}, ResumeCase{13, 2, 132, 93, 2}, ResumeCase{13, 3, 145, 80, 1}, ResumeCase{13, 4, 154, 71, 0},
    ResumeCase{13, 5, 162, 63, 0}, ResumeCase{14, 1, 11, 214, 2}, ResumeCase{14, 2, 132, 93, 2}, ResumeCase{14, 3, 149, 76, 1},
    ResumeCase{14, 4, 162, 63, 0}, ResumeCase{14, 5, 223, 2, 0}, ResumeCase{15, 1, 13, 165, 2}, ResumeCase{15, 2, 94, 84, 2},
    ResumeCase{15, 3, 116, 62, 0}, ResumeCase{16, 1, 13, 195, 2}, ResumeCase{16, 2, 94, 114, 2}, ResumeCase{16, 3, 117, 91, 0}),
    [](const auto& info) { return "mission" + std::to_string(info.param.mission) + "_phase" + std::to_string(info.param.phase); });

TEST_F(Missions, PassingMission16OpensEveryMission) {
    open(15);
    // Starting at phase 3 leaves 91 steps to fly instead of the whole mission.
    main().templlcsixteen() = 3;
    fly(16);
    until_idle();
    EXPECT_EQ(main().llc, 16);
    EXPECT_EQ(read_file("data.json"), R"({"llc":16,"score":0,"musicsound":1,"gamesound":1})" "\n");
    for (const Button* b : main().screens.mission_buttons) EXPECT_EQ(b->alpha, 1) << b->control;
}

TEST_F(Missions, ACrashMidPhaseResumesAtThatPhaseWithItsBarValue) {
    open(1);
    fly(2);
    crash_after(20);  // phase 1 of mission 2 runs from 10 s to 67 s
    until_idle();
    EXPECT_EQ(main().templlctwo(), 1);
    EXPECT_EQ(bomber().global_position(), kMissionSelectPlace);
    EXPECT_FALSE(bomber().crash);
    EXPECT_EQ(main().llc, 1) << "a crash saves nothing";
    const std::size_t from = trace.size();
    const double before = bomber().levelbar->value;
    fly(2);
    // Half a second is enough for the phase's opening bar value and ends before the first
    // one-second step is over.
    wait(0.5);
    const auto bars = bar_moves_since(from, before);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.front(), 10);
}

TEST_F(Missions, ACrashDuringThePhasesLastWaitStillMovesTheCheckpointOn) {
    open(1);
    fly(2);
    // The flag is up half a second before phase 0 ends, yet the wait runs out and the checkpoint
    // moves to 1 before the run stops.
    crash_after(9.5);  // step 10, the last of phase 0, waits from 9 s to 10 s
    until_idle();
    EXPECT_EQ(main().templlctwo(), 1);
}

TEST_F(Missions, APhaseWithoutABarValueKeepsTheBarAsItWas) {
    open(1);
    main().templlcone() = 2;
    bomber().levelbar->set_value(50);  // as another mission left it
    // Taken after set_value(), so that the test's own change of the bar is not among the moves.
    const std::size_t from = trace.size();
    fly(1);
    wait(1.5);
    EXPECT_EQ(bar_moves_since(from, 50), (std::vector<double>{51})) << "only phase 2's first '+' moves it";
}

TEST_F(Missions, Mission1CrashingInItsLastWaitPassesInFullThenRunsTheCrashSequence) {
    open(0);
    main().templlcone() = 5;
    const std::size_t from = trace.size();
    fly(1);
    crash_after(15.5);  // the last step, g | END, waits from 15 s to 16 s
    until_idle();
    // The pass comes first and whole: count, checkpoint and save are all done although the crash
    // flag was already up. The game-over overlay follows.
    EXPECT_EQ(main().llc, 1);
    EXPECT_EQ(main().templlcone(), 0);
    EXPECT_EQ(read_file("data.json"), R"({"llc":1,"score":0,"musicsound":1,"gamesound":1})" "\n");
    EXPECT_TRUE(moved("passed_overlay", from));
    double gameover_y = 0;
    for (std::size_t i = from; i < trace.size(); ++i) {
        // The first move is the one that shows the overlay; a later one must not replace its y.
        if (trace[i]["ev"] == "move" && trace[i]["node"] == "gameover_overlay") { gameover_y = trace[i]["y"]; break; }
    }
    EXPECT_EQ(gameover_y, kMissionSelectPlace.y - 100) << "placed above the aircraft, back at mission select";
    EXPECT_FALSE(bomber().crash);
    EXPECT_EQ(main().screens.mission_buttons[1]->alpha, 1) << "mission 2 opened";
}

TEST_F(Missions, Mission3CrashKeepsItsNarrationLine) {
    open(2);
    fly(3);
    crash_after(2.5);  // phase 0, step 2 shows a briefing line after its wait at 2 s
    until_idle();
    // Rules out a match of two blank texts in the next check.
    EXPECT_NE(bomber().instructions->text, " ");
    EXPECT_EQ(bomber().instructions->text, services_line(3, 1));
}

TEST_F(Missions, PassingAClearedMissionSavesNothingButReshadesAndResets) {
    open(4);
    main().templlcthree() = 3;
    // Counted after open(), because the boot traces saves of its own.
    const std::size_t saves = events("save").size(), shades = events("modulate").size();
    fly(3);
    until_idle();
    EXPECT_EQ(events("save").size(), saves);
    // One shade for each of the 16 mission buttons, even though the count stays at 4.
    EXPECT_EQ(events("modulate").size(), shades + 16);
    EXPECT_EQ(main().templlcthree(), 0);
    const std::size_t from = trace.size();
    fly(3);
    wait(0.5);
    // The pass left the bar at mission 3's maximum, 78, so phase 0's opening value of 0 shows up
    // as a move.
    EXPECT_EQ(bar_moves_since(from, 78).front(), 0) << "the next start begins at phase 0";
}

TEST_F(Missions, AClosedMissionsButtonChangesNothing) {
    open(1);
    const std::size_t from = trace.size();
    ASSERT_TRUE(press("mission:3"));
    wait(2);
    // The press itself is traced as input; any other event would mean that the closed button had
    // set something going.
    for (std::size_t i = from; i < trace.size(); ++i) EXPECT_EQ(trace[i]["ev"], "input") << trace[i].dump();
    EXPECT_EQ(bomber().flag, 0);
}

struct RollCase {
    int mission;
    int startflag;
    bool calls;
};

class AdRoll : public Missions, public ::testing::WithParamInterface<RollCase> {};

TEST_P(AdRoll, CallsForAnInterstitialOnlyWhenTheFlagIsFour) {
    const RollCase c = GetParam();
    open(3);
    main().startflag = c.startflag;
    // Phases count from 0, so size - 1 is the last one, which keeps the flight short.
    main().checkpoint(c.mission) = static_cast<int>(main().services.missions->find(c.mission)->phases.size()) - 1;
    fly(c.mission);
    until_idle();
    const auto calls = events("ad");
    EXPECT_EQ(calls.size(), c.calls ? 1u : 0u);
    if (c.calls) {
        EXPECT_EQ(calls[0]["call"], "showInterstitial");
        // After a call the flag is only held to the range 0 to 4, both ends included; without a
        // call it must still be the value set above.
        EXPECT_GE(main().startflag, 0);
        EXPECT_LE(main().startflag, 4);
    } else {
        EXPECT_EQ(main().startflag, c.startflag);
    }
}

// Mission 2 with flag 4 makes no call, so the flag alone does not decide: the mission counts as
// well.
INSTANTIATE_TEST_SUITE_P(Cases, AdRoll, ::testing::Values(RollCase{1, 4, true}, RollCase{1, 1, false}, RollCase{3, 0, false},
                                                          RollCase{2, 4, false}),
                         [](const auto& info) {
                             return "mission" + std::to_string(info.param.mission) + "_flag" + std::to_string(info.param.startflag);
                         });

}  // namespace
}  // namespace sortie
