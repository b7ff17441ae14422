// Undodgeable flak: shells drawn as the game draws them (the spawn data's place ahead of the
// aircraft and band around its height, at the spawn speed, for a shell's life) at a random moment
// of a level hold, each burst put to the exact tap search.
#include "undodgeable.h"

#include <cmath>
#include <random>

#include "flight/spawn_table.h"
#include "flight/tuning.h"
#include "flight/world_places.h"
#include "headless/tap_search.h"

namespace sortie {
namespace {

constexpr double kHoldAt = 1250;   // a middle height, far from ceiling and ground
constexpr double kAircraftX = kFlightStartPlace.x;

bool holding(const FlightState& s) { return s.y > kHoldAt && s.vy >= 0; }

}  // namespace

UndodgeableShares undodgeable_shares(const FlakShape& shape, const SpawnTable& spawns, int samples) {
    // A long level hold to be caught at any moment of it.
    std::vector<FlightState> hold;
    FlightState s{kHoldAt, 0, 1000};
    for (int t = 0; t < 900; ++t) {
        s = fly_tick(s, holding(s) && may_tap(s));
        if (t >= 300) hold.push_back(s);
    }
    UndodgeableShares out;
    std::mt19937_64 rng(16);
    std::uniform_int_distribution<std::size_t> moment(1, hold.size() - 1);
    const int shell_ticks = static_cast<int>(std::lround(spawns.shell()->lifetime * kTicksPerSecond));
    // The band while the aircraft holds the middle heights.
    std::uniform_real_distribution<double> offset(-spawns.shell_band.around, spawns.shell_band.around);
    const double speed = kTuning.spawn_speed;
    const int harmless = static_cast<int>(std::ceil(shape.harmless * kTicksPerSecond - 1 - 1e-6));
    for (int n = 0; n < 3; ++n) {
        int stuck[3] = {0, 0, 0};
        for (int i = 0; i < samples; ++i) {
            const std::size_t at = moment(rng);
            const double ay = hold[at - 1].y;   // the spawn reads the aircraft before its tick's move
            std::vector<Obstacle> burst;
            for (int k = 0; k < kBurstSizes[n]; ++k) {
                const Vec2 c{kAircraftX + spawns.shell_ahead + speed * kTickSeconds, ay + offset(rng)};
                Obstacle o{c - shape.core * 0.5, c + shape.core * 0.5, {speed, 0}};
                o.harmless_ticks = harmless;
                o.gone_after = shell_ticks - 1;
                o.shell = true;
                burst.push_back(o);
            }
            for (int p = 0; p < 3; ++p) {
                TapSearch search;
                search.start = hold[at];
                search.x = kAircraftX;
                search.box = shape.aircraft;
                search.obstacles = &burst;
                search.horizon = shell_ticks - 1;
                search.forced_ticks = p == 0 ? 0 : 12;
                search.forced = [p](int, const FlightState& st) { return p == 1 && holding(st); };
                if (!search_taps(search).clear) ++stuck[p];
            }
        }
        for (int p = 0; p < 3; ++p) out.share[p][n] = static_cast<double>(stuck[p]) / samples;
    }
    return out;
}

}  // namespace sortie
