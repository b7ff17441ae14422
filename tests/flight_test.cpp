// The aircraft's and the bombs' per-tick rules, measured in ticks and pixels.
#include "flight_fixture.h"

namespace sortie {
namespace {

TEST_F(FlightFixture, ATapFromRestLifts72AndAHalfPixelsOver29Ticks) {
    take_off();
    Bomber& b = bomber();
    b.velocity = {0, 0};
    const double start = b.position.y;
    tap();
    double highest = start;
    int at_tick = 0;
    for (int t = 1; t <= 60; ++t) {
        tick();
        // A smaller y is higher up. The strict comparison keeps the first tick at the top, so a
        // later tick at the same height does not replace it.
        if (b.position.y < highest - 1e-9) {
            highest = b.position.y;
            at_tick = t;
        }
    }
    // The tap sets -150 and gravity adds 5 before each tick's two moves, so the climb runs at 145,
    // 140 and so on down to 5: 29 ticks that sum to 2175, and 2175 * 2 / 60 = 72.5. At tick 30 the
    // speed is 0.
    EXPECT_NEAR(start - highest, 72.5, 1e-9);
    EXPECT_EQ(at_tick, 29);
}

TEST_F(FlightFixture, GravityAloneFallsAtMost155PixelsASecond) {
    take_off();
    Bomber& b = bomber();
    // The fall starts at 5 and gains 5 a tick, so 155 is reached after 30 ticks; the other 30 show
    // that it goes no further.
    tick(60);
    EXPECT_EQ(b.velocity.y, 155);
    const double before = b.position.y;
    tick();
    EXPECT_NEAR(b.position.y - before, 2 * 155.0 / 60, 1e-9) << "about 5.17 px a tick: two moves";
    tap();
    EXPECT_EQ(b.velocity.y, -150) << "a tap replaces the fall at once";
}

TEST_F(FlightFixture, TheAltitudeIsTheWholePartOf2397MinusY) {
    take_off();
    Bomber& b = bomber();
    // At 2397.5 the difference is -0.5 and shows as 0, not -1: the fraction is cut off towards
    // zero, not rounded down.
    for (auto [y, text] : {std::pair{500.0, "ALT : 1897"}, {2397.5, "ALT : 0"}, {2400.0, "ALT : -3"}}) {
        b.position.y = y;
        b.velocity = {0, -5};  // gravity makes it 0: the label is read where the aircraft stands
        tick();
        EXPECT_EQ(b.altlable->text, text) << "at y " << y;
    }
}

TEST_F(FlightFixture, ATapClimbsOnlyBelowY400) {
    take_off();
    Bomber& b = bomber();
    // No tick runs between the tap and the check, so a refused tap leaves exactly the 0 set here.
    // The limit itself, 400, refuses.
    for (auto [y, vy] : {std::pair{401.0, -150.0}, {400.0, 0.0}, {399.0, 0.0}}) {
        b.position.y = y;
        b.velocity = {0, 0};
        tap();
        EXPECT_EQ(b.velocity.y, vy) << "at y " << y;
    }
}

TEST_F(FlightFixture, AContactCrashesAndTheCollisionAnimationFollowsOneTickLate) {
    take_off();
    Bomber& b = bomber();
    Body& wall = world_wall(b.position + Vec2{0, 40});
    (void)wall;
    int contact_tick = 0;
    // The wall's top edge is 30 px below the aircraft's position, its centre at 40 less its half
    // height of 10. The loop body still checks the sprite on the contact tick, when the aircraft's
    // own anim has already changed.
    for (int t = 1; t <= 60 && !contact_tick; ++t) {
        tick();
        if (b.crash) contact_tick = t;
        EXPECT_EQ(b.sprite->anim, "Cruise") << "tick " << t;
    }
    ASSERT_GT(contact_tick, 0);
    EXPECT_EQ(b.anim, "Collision");
    tick();
    EXPECT_EQ(b.sprite->anim, "Collision");
    EXPECT_EQ(b.velocity.y, 0) << "the slide stops it on the wall";
}

TEST_F(FlightFixture, WithFlagZeroTheAircraftStaysExactlyWhereItIs) {
    take_off();
    Bomber& b = bomber();
    // Twenty ticks bring the fall to a speed of 105, so the aircraft is stopped while moving, not
    // from rest.
    tick(20);
    b.flag = 0;
    const Vec2 at = b.position;
    tick(120);
    EXPECT_EQ(b.position, at);
    EXPECT_EQ(b.altlable->text, " ");
    EXPECT_FALSE(b.levelbar->visible);
}

TEST_F(FlightFixture, ABombReleasedAtY1000ExplodesOnThe167thTickAndSoundsOnce) {
    take_off();
    Bomb& bomb = *main().bombs[0];
    bomb.move_to({bomb.position.x, 1000});
    bomb.togbom = bomb.fuse = true;
    int exploded_at = 0;
    // The loop goes on long after the burst so that a second sound would be counted as well.
    for (int t = 1; t <= 400; ++t) {
        tick();
        if (!exploded_at && bomb.sprite->anim == "explode") exploded_at = t;
    }
    EXPECT_EQ(exploded_at, 167);
    int plays = 0;
    for (const auto& e : events("audio")) plays += e["player"] == "explosion1" && e["action"] == "play";
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(bomb.fuse);
}

TEST_F(FlightFixture, ABombReleasedBelowTheExplosionHeightExplodesAtTheNextTick) {
    take_off();
    Bomb& bomb = *main().bombs[1];
    bomb.move_to({bomb.position.x, 2390});
    bomb.togbom = bomb.fuse = true;
    tick();
    EXPECT_EQ(bomb.sprite->anim, "explode");
    EXPECT_FALSE(bomb.fuse);
}

}  // namespace
}  // namespace sortie

namespace sortie {
namespace {

TEST_F(FlightFixture, HoldingAutopilotKeepsTheAircraftLevelNearTheFlightStart) {
    take_off();
    sim->run(Scenario::parse("autopilot hold; wait 1", "hold"));
    double low = 1e9, high = -1e9;
    for (int t = 0; t < 60 * 60; ++t) {
        tick();
        low = std::min(low, bomber().position.y);
        high = std::max(high, bomber().position.y);
    }
    // The smallest y is the highest point reached. One tap from the start height rises 72.5 px,
    // which fits in the 80 allowed.
    EXPECT_GT(low, kFlightStartPlace.y - 80);
    EXPECT_LT(high, kFlightStartPlace.y + 10);
    EXPECT_FALSE(bomber().crash);
}

TEST_F(FlightFixture, InvulnerableAircraftFlyThroughWhatWouldCrashThem) {
    take_off();
    world_wall(bomber().position + Vec2{0, 30});
    sim->run(Scenario::parse("invulnerable on; wait 2", "inv"));
    EXPECT_FALSE(bomber().crash);
    sim->run(Scenario::parse("invulnerable off", "inv"));
    // This wall is placed from where the aircraft is now, after two seconds of falling through the
    // first one.
    world_wall(bomber().position + Vec2{0, 30});
    tick(60);
    EXPECT_TRUE(bomber().crash);
}

}  // namespace
}  // namespace sortie
