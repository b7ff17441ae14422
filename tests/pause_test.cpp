// The pause, played headless: what it shows, the go-ahead and count-in a flight waits for, and
// that nothing done while paused acts when play goes on.
#include "game_fixture.h"

namespace sortie {
namespace {

class PauseTest : public GameFixture {
protected:
    void SetUp() override {
        write_save(R"({"llc":16})");
        boot();
        sim->run(Scenario::parse("wait 2.5; press start; press missions", "test"));
    }
    void tick(int n = 1) { for (int i = 0; i < n; ++i) game().tick(); }
    void tap() { game().queue(Input{Input::Kind::Tap, ""}); }
    std::string shown() {
        const Main2D& m = main();
        return m.screens.pause_card->visible_in_tree() ? m.screens.pause_title->text + " / " + m.screens.pause_hint->text : "";
    }
    Tick now() { return game().world.scheduler.now(); }
};

TEST_F(PauseTest, AFlightWaitsForTheGoAheadThenCountsIn) {
    sim->run(Scenario::parse("invulnerable on; press mission:2; wait 3", "test"));
    const Vec2 at = main().bomber->position;
    const Vec2 velocity = main().bomber->velocity;
    const Tick stopped = now();
    game().set_focus(false);
    EXPECT_EQ(shown(), "Paused / Come back and tap to go on");
    tap();                  // taps while away do nothing, now or later
    game().queue(Input{Input::Kind::Press, "mission:3"});
    tick(120);
    EXPECT_EQ(now(), stopped) << "the clock stands still";
    game().set_focus(true);
    EXPECT_EQ(shown(), "Paused / Tap to go on");
    tick(120);
    EXPECT_EQ(now(), stopped) << "back, but not yet going on";
    EXPECT_EQ(main().bomber->position, at);

    tap();  // the go-ahead: it starts the count-in and is not a climb
    tick();
    EXPECT_EQ(shown(), "3 / Get ready");
    tap();  // taps during the count-in are not kept either
    tick(Game::kCountInTicks / 3);
    EXPECT_EQ(shown(), "2 / Get ready");
    tick(Game::kCountInTicks - Game::kCountInTicks / 3);
    EXPECT_EQ(shown(), "") << "the count-in is over";
    EXPECT_EQ(now(), stopped) << "the world starts again with the next tick";
    tick();
    EXPECT_EQ(now(), stopped + 1);
    EXPECT_EQ(main().bomber->velocity.y, std::min(velocity.y + 5, 155.0)) << "gravity, not a tap's climb";
    EXPECT_FALSE(main().bomber->up_sound->playing);
    EXPECT_EQ(main().runs_under_way, 1);
}

TEST_F(PauseTest, OnAMenuPlayGoesOnAsSoonAsThePlayerIsBack) {
    const Tick stopped = now();
    game().set_focus(false);
    EXPECT_EQ(shown(), "Paused / Come back to go on");
    game().queue(Input{Input::Kind::Press, "mission:1"});
    tick(30);
    EXPECT_EQ(now(), stopped);
    game().set_focus(true);
    EXPECT_EQ(shown(), "");
    tick(30);
    EXPECT_EQ(now(), stopped + 30);
    EXPECT_EQ(main().runs_under_way, 0) << "the press made while away was dropped";
}

}  // namespace
}  // namespace sortie
