// Undodgeable flak: shells drawn as the game draws them (100 px ahead of the aircraft, within
// 400 px of its height, 300 px/s to the left, half a second of life) at a random moment of a
// level hold, each burst put to the exact tap search.
#include "undodgeable.h"

#include <cmath>
#include <random>

#include "headless/tap_search.h"

namespace sortie {
namespace {

constexpr double kHoldAt = 1250;   // a middle height, far from ceiling and ground
constexpr double kAircraftX = 240;
constexpr int kShellTicks = 30;    // its half second

bool holding(const FlightState& s) { return s.y > kHoldAt && s.vy >= 0; }

}  // namespace

UndodgeableShares undodgeable_shares(const FlakShape& shape, int samples) {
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
    std::uniform_real_distribution<double> offset(-400, 400);
    const int harmless = static_cast<int>(std::ceil(shape.harmless * kTicksPerSecond - 1 - 1e-6));
    for (int n = 0; n < 3; ++n) {
        int stuck[3] = {0, 0, 0};
        for (int i = 0; i < samples; ++i) {
            const std::size_t at = moment(rng);
            const double ay = hold[at - 1].y;   // the spawn reads the aircraft before its tick's move
            std::vector<Obstacle> burst;
            for (int k = 0; k < kBurstSizes[n]; ++k) {
                const Vec2 c{kAircraftX + 100 - 300 * kTickSeconds, ay + offset(rng)};
                Obstacle o{c - shape.core * 0.5, c + shape.core * 0.5, {-300, 0}};
                o.harmless_ticks = harmless;
                o.gone_after = kShellTicks - 1;
                o.shell = true;
                burst.push_back(o);
            }
            for (int p = 0; p < 3; ++p) {
                TapSearch search;
                search.start = hold[at];
                search.x = kAircraftX;
                search.box = shape.aircraft;
                search.obstacles = &burst;
                search.horizon = kShellTicks - 1;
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
