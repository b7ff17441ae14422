// Pilot view: bodies become obstacles; the delay is a queue of past views.
#include "headless/pilot_view.h"

#include <cmath>

#include "flight/collision_layers.h"
#include "shell/screens.h"

namespace sortie {
namespace {

// Walks the world and turns each visible body that is solid to the aircraft, now or soon, into a
// box with a velocity and, where known, countdowns in ticks. One template does the walk, and the
// caller's `keep` test decides by centre and half size which boxes stay: those in the camera's
// area, or all of them. For a late player, DelayedView queues one such list per tick and hands the
// one from `delay` ticks ago to aged(), which carries it forward to now.
template <class Keep>
std::vector<Obstacle> obstacles(const World& world, const Bomber& bomber, const SpawnTable& spawns, Keep keep) {
    std::vector<Obstacle> out;
    world.visit([&](const Node& n) {
        if (n.kind() != NodeKind::Body || &n == &bomber) return;
        const auto& b = static_cast<const Body&>(n);
        if (!((b.layers | b.layers_later) & kSolidToAircraft) || !b.visible_in_tree()) return;
        if (b.box.half.x <= 0 || b.box.half.y <= 0) return;
        const Vec2 c = b.global_position() + b.box.centre;
        if (!keep(c, b.box.half)) return;
        Obstacle o{c - b.box.half, c + b.box.half, b.velocity};
        // The warning shows how long a shell stays harmless; its age, how long it stays at all.
        if (b.layers_later) o.harmless_ticks = static_cast<int>(std::ceil(b.solid_in * kTicksPerSecond - 1e-6));
        if (const SpawnKind* kind = spawns.kind(n.name); kind && kind->place == SpawnPlace::Shell) {
            o.shell = true;
            double age = 0;
            for (const Node* child : b.children) {
                if (child->kind() == NodeKind::Sprite) age = static_cast<const Sprite*>(child)->anim_time;
            }
            // Rounded, not cut, so a float error in the age costs no tick: lifetime 3 and age 1 at
            // 60 ticks a second leave 120.
            o.gone_after = static_cast<int>(std::lround((kind->lifetime - age) * kTicksPerSecond));
        }
        out.push_back(o);
    });
    return out;
}

}  // namespace

std::vector<Obstacle> what_the_view_shows(const World& world, const Bomber& bomber, const Camera& camera, const SpawnTable& spawns) {
    const Area shown = camera.shown_area();
    return obstacles(world, bomber, spawns, [&](Vec2 c, Vec2 half) {
        return c.x + half.x >= shown.min.x && c.x - half.x <= shown.max.x && c.y + half.y >= shown.min.y && c.y - half.y <= shown.max.y;
    });
}

std::vector<Obstacle> every_obstacle(const World& world, const Bomber& bomber, const SpawnTable& spawns) {
    return obstacles(world, bomber, spawns, [](Vec2, Vec2) { return true; });
}

std::vector<Obstacle> aged(std::vector<Obstacle> view, int ticks) {
    std::vector<Obstacle> out;
    for (Obstacle o : view) {
        if (o.gone_after <= ticks) continue;
        const Vec2 shift = o.velocity * (ticks * kTickSeconds);
        o.min += shift;
        o.max += shift;
        o.harmless_ticks = std::max(0, o.harmless_ticks - ticks);
        // Huge counts stand for no end and must not run down.
        if (o.gone_after < (1 << 29)) o.gone_after -= ticks;
        out.push_back(o);
    }
    return out;
}

std::vector<Obstacle> DelayedView::look(Tick now, int delay, std::vector<Obstacle> view) {
    if (delay <= 0) {
        // Old views go, so a delay switched on later starts from an empty queue.
        seen_.clear();
        return view;
    }
    // The match below is exact, so look() has to be called on every tick: with delay 12 at tick
    // 100, only a view stored at tick 88 will do.
    seen_.push_back({now, std::move(view)});
    while (!seen_.empty() && seen_.front().tick < now - delay) seen_.pop_front();
    if (seen_.front().tick != now - delay) return {};   // the flight is younger than the delay
    return aged(seen_.front().view, delay);
}

}  // namespace sortie
