// How hits are seen and felt: a burst drawn big enough to read at the widest view, with a shake
// that dies away; a crash's shake, and GAME OVER drawn only once the crash has been seen; each
// counted for a phone to vibrate. None of it touches the rules: the trace of a run is the same
// with every shake and card delay as the pinned replay shows.
#include "game_fixture.h"

namespace sortie {
namespace {

class Hits : public GameFixture {
protected:
    void SetUp() override {
        write_save(R"({"llc":16})");
        boot();
        sim->run(Scenario::parse("wait 2.5; press start; press missions", "test"));
    }
    Camera& camera() { return *main().bomber->camera; }
};

TEST_F(Hits, ABurstReadsAtTheWidestViewShakesTheViewAndIsCounted) {
    sim->run(Scenario::parse("invulnerable on; autopilot hold; tap; tap; tap", "test"));
    ASSERT_TRUE(press("mission:1"));
    const Bomb& bomb = *main().bombs[0];
    int ticks = 0;
    while (bomb.anim != "explode" && ticks++ < 60 * 120) sim->run_ticks(1);
    ASSERT_EQ(bomb.anim, "explode") << "mission 1 drops its bombs";
    const int jolts = main().picture.jolts;
    EXPECT_GE(jolts, 1);
    EXPECT_GE(bomb.sprite->scale * camera().shown_zoom, 0.85) << "the burst as big on the screen as at full size, near enough";
    EXPECT_NE(camera().jolt, Vec2{}) << "the view shakes";
    double first = std::hypot(camera().jolt.x, camera().jolt.y);
    sim->run_ticks(12);
    EXPECT_LT(std::hypot(camera().jolt.x, camera().jolt.y), first) << "and the shake dies away";
    sim->run_ticks(30);
    EXPECT_EQ(camera().jolt, Vec2{}) << "then stops";
}

TEST_F(Hits, ACrashShakesTheViewAndIsSeenBeforeGameOverIsDrawn) {
    ASSERT_TRUE(press("mission:1"));  // left to fall into the ground
    const Node& card = *main().cards.gameover_overlay;
    int ticks = 0;
    while (!main().bomber->crash && ticks++ < 60 * 20) sim->run_ticks(1);
    ASSERT_TRUE(main().bomber->crash);
    EXPECT_EQ(main().picture.jolts, 1);
    while (card.position.y == kTuning.hidden_y && ticks++ < 60 * 20) sim->run_ticks(1);
    ASSERT_NE(card.position.y, kTuning.hidden_y) << "the crash's card is up";
    int hidden = 0;
    while (!card.visible && hidden < 60 * 5) {
        ++hidden;
        sim->run_ticks(1);
    }
    EXPECT_GE(hidden, 40) << "GAME OVER waits while the crash is seen";
    EXPECT_LE(hidden, 60) << "then shows";
}

// Every shell is seen fired, a flash on the ground under it and a tracer up to it, and heard.
TEST_F(Hits, EveryShellIsSeenAndHeardFiredFromTheGround) {
    sim->run(Scenario::parse("invulnerable on; autopilot hold", "test"));
    ASSERT_TRUE(press("mission:16"));
    int fired = 0;
    for (int tick = 0; tick < 60 * 40; ++tick) {
        sim->run_ticks(1);
        for (const Node* n : game().world.root().children) {
            if (n->name != "AckAckShell") continue;
            const auto* shell = static_cast<const Sprite*>(n->children.at(0));
            if (shell->anim_time > 1.5 / 60) continue;  // fired this tick
            ++fired;
            bool flashed = false;
            for (const FlightPicture::GunFlash& g : main().picture.gun_flashes) {
                flashed = flashed || (g.flash->visible && g.tracer->visible && std::abs(g.flash->position.x - n->global_position().x) < 10 &&
                                      std::abs(g.tracer->position.y - g.tracer->size.y / 2 - n->global_position().y) < 1);
            }
            EXPECT_TRUE(flashed) << "a shell fired unseen at tick " << tick;
            EXPECT_TRUE(main().picture.flak_sound->playing) << "and unheard";
        }
    }
    EXPECT_GT(fired, 10) << "mission 16 fires flak from its first phase";
}

}  // namespace
}  // namespace sortie
