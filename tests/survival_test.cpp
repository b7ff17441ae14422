// The survival run through the simulator: get-ready, waves, scores, the crash sequence.
#include "game_fixture.h"

#include <map>
#include <set>
#include <sstream>

namespace sortie {
namespace {

// Plays survival runs in the simulator and checks what they leave behind: score, labels, speed,
// save events and the aircraft's place. A test usually goes to the main menu, presses survival,
// lets game time pass, sets the crash flag itself and runs until the game is idle. The timings
// rest on a three-second get-ready, then four waves of 990 seconds with a point for each second. A
// save has to be written before the boot.
class Survival : public GameFixture {
protected:
    void to_main_menu(const std::string& save = "") {
        if (!save.empty()) write_save(save);
        boot();
        wait(2);
        ASSERT_TRUE(press("start"));
        // Held level and untouchable: the tests choose when the aircraft crashes.
        sim->run(Scenario::parse("invulnerable on; autopilot hold", "test"));
    }
    void fly() { ASSERT_TRUE(press("survival")); }
    void until_idle() { sim->run(Scenario::parse("until-idle max 5000", "test")); }
    // What a contact does: the aircraft's physics sets crash; the run sees it at its next step.
    void crash_after(double seconds) {
        wait(seconds);
        main().bomber->crash = true;
    }
    Bomber& bomber() { return *main().bomber; }
};

TEST_F(Survival, ACrashWhileGettingReadyScoresNothingAndLeavesTheSpeedAt400) {
    to_main_menu();
    const std::size_t saves = events("save").size();
    fly();
    EXPECT_EQ(bomber().instructions->text, "Get ready");
    // Half a second falls inside the three-second get-ready, before the first step that could
    // score.
    crash_after(0.5);
    until_idle();
    EXPECT_EQ(main().score, 0);
    EXPECT_EQ(events("save").size(), saves);
    EXPECT_EQ(bomber().instructions->text, " ");
    EXPECT_EQ(main().speed, -400);
    EXPECT_EQ(bomber().global_position(), kMainMenuPlace);
    EXPECT_EQ(bomber().flag, 0);
    EXPECT_EQ(bomber().x, 1);
    EXPECT_FALSE(bomber().crash);
    EXPECT_EQ(bomber().highscore->text, " ") << "blank on the main menu until missions and back";
    ASSERT_TRUE(press("missions"));
    ASSERT_TRUE(press("back"));
    EXPECT_EQ(bomber().highscore->text, "Survival Highscore: 0");
}

// The run sees a crash at its next step, so a crash at 11.5 is seen at second 12 with twelve
// points counted, and one at 12.5 at second 13 with thirteen.
struct ScoreCase {
    double crash_at;    // seconds into the waves
    double saved;       // the high score afterwards
    bool writes;
};

class HighScore : public Survival, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(HighScore, OnlyAStrictlyGreaterScoreIsSaved) {
    const ScoreCase c = GetParam();
    to_main_menu(R"({"score":12.0})");
    const std::size_t saves = events("save").size();
    fly();
    wait(3);
    EXPECT_EQ(bomber().highscore->text, "Highscore: 12");
    crash_after(c.crash_at);
    until_idle();
    EXPECT_EQ(main().score, c.saved);
    EXPECT_EQ(events("save").size(), saves + (c.writes ? 1 : 0));
    if (c.writes) {
        // The loaded save held only a score; the other fields are written with the values they
        // take when absent.
        EXPECT_EQ(read_file("data.json"), R"({"llc":0,"score":13,"musicsound":1,"gamesound":1})" "\n");
    }
}

// The test names come from `writes` alone and gtest refuses duplicates, so a further case needs
// another naming.
INSTANTIATE_TEST_SUITE_P(Cases, HighScore, ::testing::Values(
    ScoreCase{11.5, 12, false},   // the twelfth step is under way: a score of 12, equal
    ScoreCase{12.5, 13, true}),   // the thirteenth: 13 beats 12
    [](const auto& info) { return info.param.writes ? std::string("one_more") : std::string("equal"); });

TEST_F(Survival, EachWaveSendsOneMoreMissileAStepAndSpeedsUpByBlock) {
    to_main_menu();
    fly();
    const double waves_begin = seconds_at(game().world.scheduler.now()) + 3;
    wait(3 + 4 * 990);
    std::map<int, int> missiles_in_first_step;   // wave -> missiles
    std::map<int, std::set<double>> speeds;      // wave -> speeds of its ground tiles
    for (const auto& e : events("spawn")) {
        const double t = e["t"].get<double>() - waves_begin;
        if (t < -1e-9) continue;
        // The margin keeps a spawn on a boundary in the later wave: t = 990 gives 1 + 1 = 2 even
        // if the subtraction left it a hair below, while t = 989 gives 1.
        const int w = 1 + static_cast<int>((t + 1e-9) / 990);
        const bool first_step = std::abs(t - 990 * (w - 1)) < 1e-9;
        if (e["prefab"] == "Missile" && first_step) missiles_in_first_step[w]++;
        if (e["prefab"] == "Ground") speeds[w].insert(e["vx"].get<double>());
    }
    for (int w = 1; w <= 4; ++w) {
        EXPECT_EQ(speeds[w].size(), 10u) << "wave " << w;
        // The speeds are negative and the set sorts ascending, so rbegin() is the slowest and
        // begin() the fastest.
        EXPECT_EQ(*speeds[w].rbegin(), -300);
        EXPECT_EQ(*speeds[w].begin(), -390);
    }
    // Wave w opens with w + 1 missiles; comparing whole maps also rejects an entry for any other
    // wave.
    EXPECT_EQ(missiles_in_first_step, (std::map<int, int>{{1, 2}, {2, 3}, {3, 4}, {4, 5}}));
    EXPECT_FALSE(bomber().levelbar->visible) << "the bar stays hidden all run";
}

TEST_F(Survival, TheLevelLineShowsForTheWavesFirstSecond) {
    to_main_menu();
    fly();
    wait(3.5);
    EXPECT_EQ(bomber().levellabel->text, "Level: 1");
    // This is 1.5 seconds into the waves: one step is complete, so the score reads 1.
    wait(1);
    EXPECT_EQ(bomber().levellabel->text, " ");
    EXPECT_EQ(bomber().scorelabel->text, "Score: 1");
    EXPECT_NE(bomber().altlable->text, " ") << "the altitude shows while flying";
}

TEST_F(Survival, TheFirstCrashAfterStartUpShowsNoInterstitialAndEveryCrashRollsAgain) {
    SimOptions options;
    options.data_dir = folder;
    options.assets_dir = assets_beside_executable();
    options.fake_ads = true;
    std::ostringstream log;
    options.ad_log = &log;
    sim.emplace(options);
    // Set before start(), so that the ad calls made at start-up are in the trace and can be
    // counted.
    sim->set_trace([this](const std::string& line) { trace.push_back(nlohmann::json::parse(line)); });
    sim->start();
    sim->fake_ads()->report("loaded");
    wait(2);
    ASSERT_TRUE(press("start"));
    fly();
    crash_after(4);
    until_idle();
    EXPECT_TRUE(events("ad").size() == 2u) << "only the start-up's initialise and load, no show";
    // Sets a value at which a crash asks for an interstitial, so that the second crash does not
    // depend on the roll.
    main().startflag = 4;
    fly();
    crash_after(4);
    until_idle();
    const auto calls = events("ad");
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[calls.size() - 2]["call"], "show_interstitial()") << "the service is asked to show";
    EXPECT_EQ(calls.back()["call"], "showInterstitial");
    EXPECT_GE(main().startflag, 0);
    EXPECT_LE(main().startflag, 4);
}

TEST(SurvivalRun, AllFourWavesSurvivedScore3960AndEndAtTheMainMenu) {
    // Declared outside the block so that the simulator is destroyed before the folder it saves
    // into.
    TempFolder folder("sortie-test");
    {
        SimOptions options;
        options.data_dir = folder.path();
        options.assets_dir = assets_beside_executable();
        Simulator sim(options);  // trace off: this is an hour of game time
        sim.start();
        sim.run(Scenario::parse("wait 2.5; press start; invulnerable on; autopilot hold", "test"));
        // Kept as a tick so that the run's length is subtracted in whole ticks and compares
        // exactly: 3966 seconds are 237,960 ticks.
        const Tick pressed = sim.game().world.scheduler.now();
        sim.run(Scenario::parse("press survival; until-idle max 5000", "test"));
        const Main2D& m = sim.game().main;
        EXPECT_EQ(m.score, 3960);
        EXPECT_EQ(m.bomber->global_position(), kMainMenuPlace);
        EXPECT_EQ(m.bomber->flag, 0);
        EXPECT_EQ(m.bomber->x, 1);
        EXPECT_FALSE(m.bomber->crash);
        // Three get-ready seconds, 3,960 wave seconds, then three seconds of the victory card.
        EXPECT_EQ(seconds_at(sim.game().world.scheduler.now() - pressed), 3 + 3960 + 3);
    }
}

}  // namespace
}  // namespace sortie
