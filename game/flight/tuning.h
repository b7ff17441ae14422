// The flight's tuning: the numbers that make the aircraft fly, the bombs fall and the closing
// cards wait, each written once with what it does. Pixels, pixels per second and seconds; y grows
// downward. The aircraft and the bombs read them every tick, the runs and the reference players
// (which play the aircraft forward) read them too.
#pragma once

namespace sortie {

struct AircraftTuning {
    double tap_ceiling = 400;      // a tap climbs only while the aircraft's y is greater (lower down)
    double climb_velocity = -150;  // the vertical velocity a tap sets
    double gravity_step = 5;       // added to the vertical velocity each tick while it is...
    double fall_limit = 150;       // ...no faster than this downward
    double altitude_zero = 2397;   // the y the altitude label counts from: "ALT : " 2397 - y
};

struct BombTuning {
    double gravity_step = 6;       // added to an armed bomb's vertical velocity each tick
    double explode_height = 2380;  // bombs explode from this y down
    // Where the bombs fall: the fixed x the scene gives them. Released two seconds after their
    // target appears, they burst on or beside it when dropped from the middle heights (y 750 to
    // 1750); and this is as far left as the flight's widest view shows a burst whole.
    double fall_x = -320;
    double blast_half_width = 100; // half the width of the burst as drawn
    double blast_seconds = 0.5;    // how long the burst shows
};

struct FlightTuning {
    AircraftTuning aircraft;
    BombTuning bombs;
    double spawn_speed = -300;     // what every mission start and survival wave sets the spawn speed to
    double hidden_y = 3000;        // where the closing cards and idle bombs wait, out of sight below the world
};

inline constexpr FlightTuning kTuning{};

}  // namespace sortie
