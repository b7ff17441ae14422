// EvasivePilot: a look-ahead over holding plans with the game's movement rules.
#include "platform/headless/evasive_pilot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/prefab_library.h"
#include "shell/screens.h"

namespace sortie {
namespace {

constexpr int kHorizon = 90;              // ticks looked ahead: a second and a half
constexpr double kMargin = 6;             // pixels of air a careful player leaves
constexpr double kCeiling = 400;          // taps climb only below this height
constexpr double kTargets[] = {430, 520, 640, 780, 940, 1100, 1260, 1420, 1580, 1740, 1900, 2060, 2220, 2330};

// One tick of the aircraft's own rule, with or without a tap just before it.
void step(double& y, double& vy, bool tap) {
    if (tap && y > kCeiling) vy = -150;
    if (vy <= 150) vy += 5;
    y += 2 * vy * kTickSeconds;
}

}  // namespace

bool EvasivePilot::wants_tap(const World& world, const Bomber& bomber) {
    const Camera& camera = *bomber.camera;
    seen_.clear();
    world.visit([&](const Node& n) {
        if (n.kind() != NodeKind::Body || &n == &bomber) return;
        const auto& b = static_cast<const Body&>(n);
        // A shell still in its flash is as plain to see as one that has burst.
        if (!((b.layers | b.layers_later) & kSolidToAircraft) || !b.visible_in_tree()) return;
        const Vec2 c = b.global_position() + b.box.centre;
        // Only what the player can see: inside the view, as drawn.
        const Area shown = camera.shown_area();
        if (c.x + b.box.half.x < shown.min.x || c.x - b.box.half.x > shown.max.x ||
            c.y + b.box.half.y < shown.min.y || c.y - b.box.half.y > shown.max.y) {
            return;
        }
        seen_.push_back({c - b.box.half - Vec2{kMargin, kMargin}, c + b.box.half + Vec2{kMargin, kMargin}, b.velocity});
    });

    const Vec2 at = bomber.global_position() + bomber.box.centre;
    const Vec2 half = bomber.box.half;
    double best_score = -1;
    bool best_tap = false;
    for (double target : kTargets) {
        double y = at.y - bomber.box.centre.y, vy = bomber.velocity.y;
        bool first_tap = false;
        int clear_ticks = kHorizon;
        double closest = 1e9;
        for (int t = 1; t <= kHorizon; ++t) {
            const bool tap = y > target && vy >= 0;
            if (t == 1) first_tap = tap;
            step(y, vy, tap);
            const double cy = y + bomber.box.centre.y;
            for (const Obstacle& o : seen_) {
                const Vec2 shift = o.velocity * (t * kTickSeconds);
                const double dx = std::max({o.min.x + shift.x - (at.x + half.x), (at.x - half.x) - (o.max.x + shift.x), 0.0});
                const double dy = std::max({o.min.y + shift.y - (cy + half.y), (cy - half.y) - (o.max.y + shift.y), 0.0});
                if (dx == 0 && dy == 0) {
                    clear_ticks = std::min(clear_ticks, t - 1);
                } else if (dx == 0) {
                    closest = std::min(closest, dy);
                }
            }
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
