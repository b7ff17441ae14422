// Input at the edges: a storm of taps, and every control pressed through every transition.
// Whatever the player does, at most one run is ever under way and the game stays whole.
#include "game_fixture.h"
#include "shipped_spawns.h"

namespace sortie {
namespace {

const std::vector<std::string>& every_control() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> names = {"start", "missions", "back", "survival", "music", "sound"};
        for (int k = 1; k <= shipped_missions().count(); ++k) names.push_back("mission:" + std::to_string(k));
        for (int n = 1; n <= 4; ++n) names.push_back("link:" + std::to_string(n));
        return names;
    }();
    return all;
}

class InputEdges : public GameFixture {
protected:
    // Presses every control at every tick for `seconds`, as a frantic player would; returns how
    // many presses the game took.
    int mash_for(double seconds, const std::vector<std::string>& skip = {}) {
        int taken = 0;
        for (Tick t = 0; t < ticks_for(seconds); ++t) {
            for (const auto& c : every_control()) {
                if (std::find(skip.begin(), skip.end(), c) != skip.end()) continue;
                taken += press(c);
                EXPECT_LE(main().runs_under_way, 1) << "after pressing " << c;
            }
            sim->run_ticks(1);
        }
        return taken;
    }
};

TEST_F(InputEdges, AThousandTapsASecondChangeNothingButTheClimb) {
    write_save(R"({"llc":1})");
    boot();
    wait(2);
    ASSERT_TRUE(press("start"));
    ASSERT_TRUE(press("missions"));
    sim->run(Scenario::parse("invulnerable on", "test"));
    ASSERT_TRUE(press("mission:2"));
    for (Tick t = 0; t < ticks_for(10); ++t) {
        for (int i = 0; i < 17; ++i) game().apply(Input{Input::Kind::Tap, ""});  // about 1,000 a second
        sim->run_ticks(1);
        EXPECT_GT(main().bomber->position.y, 400 - 73) << "no climb above the ceiling";
    }
    sim->run(Scenario::parse("until-idle max 400", "test"));
    wait(7);
    EXPECT_EQ(game().world.scheduler.pending(), 0u) << "every up sound's wait has ended";
    EXPECT_EQ(main().llc, 2);
}

TEST_F(InputEdges, EveryControlPressedThroughEveryTransitionStartsOneRunAtMost) {
    write_save(R"({"llc":16})");
    boot();
    // The logo's two seconds and on: start works at once, and the mashing goes on through the
    // menus into a flight, one at a time.
    EXPECT_GE(mash_for(2.5, {"link:1", "link:2", "link:3", "link:4"}), 3);
    ASSERT_TRUE(main().loaded);
    sim->run(Scenario::parse("invulnerable on; until-idle max 5000; invulnerable off", "test"));

    // A mission in flight, then its pass sequence, then the glide back: no second run, ever.
    if (main().screen_shown() != Screen::MissionSelect) {
        if (main().screen_shown() != Screen::MainMenu) {
            ASSERT_TRUE(press("back"));
        }
        ASSERT_TRUE(press("missions"));
    }
    sim->run(Scenario::parse("invulnerable on", "test"));
    main().templlcone() = 5;  // sixteen seconds to the pass
    ASSERT_TRUE(press("mission:1"));
    EXPECT_EQ(mash_for(19, {"link:1", "link:2", "link:3", "link:4"}), 0) << "no control answers in flight or during the pass";
    EXPECT_EQ(main().runs_under_way, 0);
    EXPECT_EQ(main().bomber->global_position(), kMissionSelectPlace);

    // The crash sequence, mashed through: still one run at most.
    main().templlcone() = 5;
    ASSERT_TRUE(press("mission:1"));
    sim->run(Scenario::parse("invulnerable off; wait 2", "test"));
    main().bomber->crash = true;
    mash_for(3, {"link:1", "link:2", "link:3", "link:4"});
    sim->run(Scenario::parse("until-idle max 400; wait 7", "test"));
    EXPECT_EQ(main().runs_under_way, 0);
    EXPECT_EQ(game().world.scheduler.pending(), 0u);
    EXPECT_FALSE(main().bomber->crash);
}

TEST_F(InputEdges, PauseQuitAndRetryMashedThroughFlightsLeaveTheGameWhole) {
    write_save(R"({"llc":16})");
    boot();
    sim->run(Scenario::parse("wait 2.5; press start; press missions; invulnerable on", "test"));
    ASSERT_TRUE(press("mission:1"));
    int quits = 0, retries = 0;
    for (Tick t = 0; t < ticks_for(10); ++t) {
        for (const char* c : {"pause", "quit", "retry", "mission:1", "resume", "pause"}) {
            const bool took = press(c);
            quits += took && std::string(c) == "quit";
            retries += took && std::string(c) == "retry";
            EXPECT_LE(main().runs_under_way, 1) << "after pressing " << c;
        }
        sim->run_ticks(1);
        if (t % 37 == 0) main().bomber->crash = true;   // and now and then a crash, mid-step
    }
    EXPECT_GT(quits, 5);
    EXPECT_GT(retries, 5);
    if (game().holding()) press("quit");
    sim->run(Scenario::parse("until-idle max 400; wait 7", "test"));
    EXPECT_EQ(main().runs_under_way, 0);
    EXPECT_FALSE(game().holding());
    EXPECT_EQ(game().world.scheduler.pending(), 0u) << "nothing left waiting";
    EXPECT_FALSE(main().bomber->crash);
    EXPECT_EQ(main().bomber->global_position(), kMissionSelectPlace);
}

TEST_F(InputEdges, ACrashInMission1sLastStepStartsNoSecondRunFromMissionSelect) {
    write_save(R"({"llc":16})");
    boot();
    wait(2);
    ASSERT_TRUE(press("start"));
    ASSERT_TRUE(press("missions"));
    sim->run(Scenario::parse("invulnerable on", "test"));
    main().templlcone() = 5;
    ASSERT_TRUE(press("mission:1"));
    wait(15.5);  // into the wait of the last step, g | END
    main().bomber->crash = true;
    // The pass (three seconds) returns the aircraft to mission select, then the crash sequence
    // runs there.
    wait(3.6);
    ASSERT_EQ(main().bomber->global_position(), kMissionSelectPlace);
    ASSERT_EQ(main().runs_under_way, 1);
    EXPECT_EQ(mash_for(0.8, {"link:1", "link:2", "link:3", "link:4"}), 0) << "the crash sequence's second answers nothing";
    wait(0.3);
    EXPECT_EQ(main().runs_under_way, 0);
    EXPECT_TRUE(press("mission:1")) << "and then the screen answers again";
}

}  // namespace
}  // namespace sortie
