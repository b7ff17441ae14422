// A busy flight for benchmarks and screenshots: the aircraft held level while every second
// brings terrain, scenery, a target and a barrage of missiles and flak, as a hard mission would.
#pragma once

#include <string>

#include "flight/spawn_codes.h"
#include "headless/simulator.h"

namespace sortie::bench {

// Presses start and puts the aircraft in flight with nothing able to crash it.
inline void take_off(Simulator& sim) {
    sim.run_ticks(150);
    sim.game().apply({Input::Kind::Press, "start"});
    sim.game().apply({Input::Kind::Press, "missions"});
    Bomber& b = *sim.game().main.bomber;
    b.flag = 1;
    b.velocity = {0, 0};
    b.mask = 0;
    b.camera->set_smoothing(false);
}

// One second of the busy flight: second `s` of it, with `extra_missiles` more than a mission sends.
// With `hold` false the aircraft is left to fall.
inline void busy_second(Simulator& sim, int s, int extra_missiles = 0, bool hold = true) {
    Main2D& m = sim.game().main;
    for (int i = 0; i < extra_missiles; ++i) m.create_missile(m.initial_pos);
    const bool sea = (s / 8) % 2 == 1;
    const char* target = sea ? (s % 2 ? "DE" : "GB") : (s % 3 == 0 ? "TK" : s % 3 == 1 ? "AA" : "BF");
    for (const char* code : {sea ? "W" : "G", target, "m3", "a2"}) m.spawns.run(*parse_spawn_code(m.spawns.table, code));
    for (int t = 0; t < 60; ++t) {
        // Hold near a low cruising height, where the ground and its targets are in view.
        const Bomber& b = *m.bomber;
        if (hold && b.position.y > 1900 && b.velocity.y >= 0) sim.game().apply({Input::Kind::Tap, ""});
        sim.run_ticks(1);
    }
}

}  // namespace sortie::bench
