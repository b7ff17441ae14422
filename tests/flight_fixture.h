// FlightFixture: a game past its start-up with the prefabs loaded and the aircraft flying, as the
// runs that start flights leave it.
#pragma once

#include "game_fixture.h"

namespace sortie {

class FlightFixture : public GameFixture {
protected:
    // Boots, presses start and begins a flight; after this the aircraft is at the flight start.
    void take_off(std::uint64_t seed = 1) {
        boot(seed);
        wait(2);
        ASSERT_TRUE(press("start"));
        Bomber& b = bomber();
        b.flag = 1;
        b.velocity = {0, 0};
        b.camera->set_smoothing(false);
        tick();
        ASSERT_EQ(b.position.x, kFlightStartPlace.x);
        ASSERT_NEAR(b.position.y, kFlightStartPlace.y + 2 * 5.0 / 60, 1e-9) << "placed, then one tick of gravity";
    }
    void tick(int n = 1) { sim->run_ticks(n); }
    void tap() { game().apply(Input{Input::Kind::Tap, ""}); }
    Bomber& bomber() { return *main().bomber; }
    // A solid box, wider than the view, centred at `at`.
    Body& world_wall(Vec2 at) {
        Body& wall = game().world.create<Body>(game().world.root(), "wall");
        wall.position = at;
        wall.box.half = {2000, 10};
        wall.layers = kSolidToAircraft;
        return wall;
    }
};

}  // namespace sortie
