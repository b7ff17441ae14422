// EvasivePilot: a receding plan, searched afresh every tick from what the player knows.
#include "headless/evasive_pilot.h"

#include <algorithm>
#include <cmath>

#include "headless/tap_search.h"

namespace sortie {
namespace {

constexpr int kHorizon = 90;          // ticks planned: a second and a half, as long as a missile is in view
                                      // before it arrives
constexpr double kCruise = 1250;      // the height held when nothing threatens: far from ceiling and ground
constexpr double kAir = 8;            // pixels of air kept where the sky allows
constexpr long kQuickBudget = 3000;   // ticks tried with air to spare before settling for less
constexpr long kHardBudget = 40000;   // ticks tried for any way through
constexpr int kBeat = 60;             // flak comes on the script's steps, a second apart

}  // namespace

bool EvasivePilot::wants_tap(const World& world, const Bomber& bomber, const SpawnTable& spawns, int delay) {
    const Tick now = world.scheduler.now();
    if (now != last_tick_ + 1) {   // a new flight
        plan_.clear();
        since_tap_ = 1000;
        last_burst_ = -1;
    }
    last_tick_ = now;
    const std::vector<Obstacle> known = view_.look(now, delay, what_the_view_shows(world, bomber, *bomber.camera, spawns));

    TapSearch search;
    search.start = FlightState{bomber.global_position().y, bomber.velocity.y, since_tap_};
    search.x = bomber.global_position().x;
    search.box = box_of(bomber);
    search.obstacles = &known;
    search.horizon = kHorizon;
    const int shell_ticks = static_cast<int>(std::lround(shell_seen_for(spawns) * kTicksPerSecond));
    for (const Obstacle& o : known) {
        if (o.shell) last_burst_ = std::max(last_burst_, now + o.gone_after - shell_ticks);   // when it appeared
    }
    // From two ticks before a burst is due until the player could see it: no tap then unless it must.
    const Tick beat_from = last_burst_;
    auto in_blind_spell = [beat_from, now, delay](int t) {
        if (beat_from < 0 || delay <= 0) return false;
        const Tick since = (now + t - beat_from) % kBeat;
        return since >= kBeat - 2 || since <= delay + 1;
    };
    const std::vector<bool> previous = plan_;
    search.prefer = [&previous, &in_blind_spell](int t, const FlightState& s) {
        if (static_cast<std::size_t>(t) <= previous.size()) return static_cast<bool>(previous[static_cast<std::size_t>(t - 1)]);
        return s.y > kCruise && s.vy >= 0 && !in_blind_spell(t);
    };
    search.margin = kAir;
    search.max_nodes = kQuickBudget;
    TapPlan plan = search_taps(search);
    if (!plan.clear) {
        search.margin = 0;
        search.max_nodes = kHardBudget;
        plan = search_taps(search);
    }
    const bool tap = !plan.taps.empty() && plan.taps[0];
    plan_.assign(plan.taps.begin() + (plan.taps.empty() ? 0 : 1), plan.taps.end());
    since_tap_ = tap ? 0 : since_tap_ + 1;
    return tap;
}

}  // namespace sortie
