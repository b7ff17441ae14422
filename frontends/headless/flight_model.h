// Flight model: the aircraft's own per-tick rule and its collision test, played forward without
// a world, so that a pilot can try tap sequences and a check can search all of them. It is the
// game's own rule (flight/bomber.h) with the world's two moves (World::test_move and slide_move):
// a tap sets the climb before the tick, gravity adds its step, the aircraft moves twice by
// velocity × dt, and any touch of a solid box on either move counts as a crash.
#pragma once

#include <vector>

#include "flight/bomber.h"
#include "engine/clock.h"
#include "engine/vec2.h"

namespace sortie {

// A human's fastest steady tapping: 7.5 taps a second, a tap at most every 8 ticks.
inline constexpr int kMinTicksBetweenTaps = 8;

// The aircraft as the flight model knows it.
struct FlightState {
    double y = 0;            // the aircraft's position y (not its box's centre)
    double vy = 0;           // pixels per second, down is positive
    int since_tap = 1000;    // ticks since its last tap, for the human tap rate
};

// One tick of the aircraft's rule; `tap` is a tap applied just before it.
inline FlightState fly_tick(FlightState s, bool tap) {
    if (tap) s.vy = velocity_after_tap(s.y, s.vy);
    s.vy = velocity_after_gravity(s.vy);
    s.y += s.vy * kTickSeconds;   // the test move and the slide, added one by one as the world does
    s.y += s.vy * kTickSeconds;
    s.since_tap = tap ? 0 : s.since_tap + 1;
    return s;
}

inline bool may_tap(const FlightState& s) { return s.since_tap + 1 >= kMinTicksBetweenTaps; }

// Something solid, or soon solid, as seen at one moment: its box then, how it moves, and for how
// many more ticks it is harmless and present. Ticks count the game ticks still to come: tick 1
// is the next one, in which the obstacle stands where it is now.
struct Obstacle {
    Vec2 min, max;              // its box now
    Vec2 velocity;              // pixels per second
    int harmless_ticks = 0;     // deadly from tick harmless_ticks + 1 on
    int gone_after = 1 << 30;   // present in ticks up to this one
    bool shell = false;         // a flak shell, whose rhythm a player learns
};

// The aircraft's box: where it stands relative to the aircraft's position.
struct AircraftBox {
    Vec2 centre;
    Vec2 half;
};

// True when the aircraft, flying tick `t` from `from` to `to` (its y), touches `o`, grown by
// `margin` on every side.
inline bool touches(const AircraftBox& box, double x, double from_y, double to_y, int t, const Obstacle& o,
                    double margin = 0) {
    if (t <= o.harmless_ticks || t > o.gone_after) return false;
    const Vec2 shift = o.velocity * ((t - 1) * kTickSeconds);
    const double ax0 = x + box.centre.x - box.half.x, ax1 = x + box.centre.x + box.half.x;
    if (!(ax0 < o.max.x + shift.x + margin && o.min.x + shift.x - margin < ax1)) return false;
    const double lo = (from_y < to_y ? from_y : to_y) + box.centre.y - box.half.y;
    const double hi = (from_y < to_y ? to_y : from_y) + box.centre.y + box.half.y;
    return lo < o.max.y + shift.y + margin && o.min.y + shift.y - margin < hi;
}

inline bool touches_any(const AircraftBox& box, double x, double from_y, double to_y, int t,
                        const std::vector<Obstacle>& obstacles, double margin = 0) {
    for (const Obstacle& o : obstacles) {
        if (touches(box, x, from_y, to_y, t, o, margin)) return true;
    }
    return false;
}

}  // namespace sortie
