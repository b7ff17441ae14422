// A playing game's routines: every one left waiting has an owner that ends it along with itself
// (Main2D, the ad manager), so that none outlives the state it touches.
#include "game_fixture.h"

namespace sortie {
namespace {

class GameRoutines : public GameFixture {
protected:
    void boot_with_ads() { boot(1, &ad_log, true); }
    void play(const char* scenario) { sim->run(Scenario::parse(scenario, "test")); }
    // Routines waiting in the world, and how many of them their owners hold.
    std::size_t waiting() { return game().world.scheduler.pending(); }
    std::size_t owned() {
        return main().routines.size() + main().spawns.routines.size() + main().runner.routines.size() +
               main().survival.routines.size() + game().ads.routines.size();
    }
    std::ostringstream ad_log;
};

TEST_F(GameRoutines, EveryWaitingRoutineHasAnOwnerThatEndsIt) {
    boot_with_ads();
    EXPECT_EQ(owned(), waiting()) << "the start-up";
    play("wait 2; press start; press missions; invulnerable on; autopilot hold; press mission:1; wait 5; ad network-error; wait 5");
    EXPECT_EQ(game().ads.routines.size(), 1u) << "the retry after the network error";
    EXPECT_GT(waiting(), 10u) << "a mission, its spawned objects' lifetimes and the retry";
    EXPECT_EQ(owned(), waiting()) << "during a mission";
    EXPECT_EQ(main().runner.routines.size(), 1u) << "the mission run belongs to its runner";
    play("until-idle max 400; press back; press survival; wait 20");
    EXPECT_GT(main().runs_under_way, 0);
    EXPECT_EQ(owned(), waiting()) << "during a survival run";
    EXPECT_EQ(main().survival.routines.size(), 1u) << "the survival run belongs to its runner";
}

TEST_F(GameRoutines, ACancelledRunEndsAloneAndTheGamePlaysOn) {
    boot_with_ads();
    play("wait 2; press start; press missions; invulnerable on; autopilot hold; press mission:1; wait 5");
    ASSERT_EQ(main().runs_under_way, 1);
    const std::size_t spawned_lifetimes = main().spawns.routines.size();
    main().runner.routines.cancel();
    EXPECT_EQ(main().runs_under_way, 0) << "the run's guard ended with it";
    EXPECT_EQ(main().spawns.routines.size(), spawned_lifetimes) << "what it spawned lives on";
    EXPECT_EQ(owned(), waiting());
    main().start_survival();
    EXPECT_EQ(main().runs_under_way, 1) << "another run can start";
    play("wait 5");
    EXPECT_EQ(main().survival.routines.size(), 1u);
}

}  // namespace
}  // namespace sortie
