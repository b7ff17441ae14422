// HeightPilot: a look-ahead over holding plans with the game's movement rules.
#include "headless/height_pilot.h"

#include <algorithm>
#include <cmath>

namespace sortie {
namespace {

constexpr int kHorizon = 90;              // ticks looked ahead: a second and a half
constexpr double kMargin = 6;             // pixels of air a careful player leaves
constexpr double kTargets[] = {430, 520, 640, 780, 940, 1100, 1260, 1420, 1580, 1740, 1900, 2060, 2220, 2330};

}  // namespace

bool HeightPilot::wants_tap(const World& world, const Bomber& bomber, const SpawnTable& spawns, int delay) {
    std::vector<Obstacle> seen = view_.look(world.scheduler.now(), delay, what_the_view_shows(world, bomber, *bomber.camera, spawns));
    for (Obstacle& o : seen) {
        // A flashing shell is as plain to see as one that has burst, and it never seems to end.
        o.harmless_ticks = 0;
        o.gone_after = 1 << 30;
        o.min = o.min - Vec2{kMargin, kMargin};
        o.max = o.max + Vec2{kMargin, kMargin};
    }
    const double x = bomber.global_position().x;
    const AircraftBox box = box_of(bomber);
    double best_score = -1;
    bool best_tap = false;
    for (double target : kTargets) {
        FlightState s{bomber.global_position().y, bomber.velocity.y};
        bool first_tap = false;
        int clear_ticks = kHorizon;
        double closest = 1e9;
        for (int t = 1; t <= kHorizon; ++t) {
            const bool tap = s.y > target && s.vy >= 0;
            if (t == 1) first_tap = tap;
            const FlightState next = fly_tick(s, tap);
            for (const Obstacle& o : seen) {
                if (touches(box, x, s.y, next.y, t, o)) {
                    clear_ticks = std::min(clear_ticks, t - 1);
                } else {
                    const Vec2 shift = o.velocity * (t * kTickSeconds);
                    const double ax0 = x + box.centre.x - box.half.x, ax1 = x + box.centre.x + box.half.x;
                    if (ax0 < o.max.x + shift.x && o.min.x + shift.x < ax1) {
                        const double cy = next.y + box.centre.y;
                        closest = std::min(closest, std::max(o.min.y + shift.y - (cy + box.half.y), (cy - box.half.y) - (o.max.y + shift.y)));
                    }
                }
            }
            s = next;
            if (clear_ticks < kHorizon) break;
        }
        // Staying clear longest matters most; then the widest margin; then a middle height.
        const double score = clear_ticks * 1e6 + std::min(closest, 500.0) * 100 - std::abs(target - 1300) * 0.01;
        if (score > best_score) {
            best_score = score;
            best_tap = first_tap;
        }
    }
    return best_tap;
}

}  // namespace sortie
