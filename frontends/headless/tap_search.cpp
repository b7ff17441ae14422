// Tap search: depth first, the preferred move first, remembering states already found doomed
// so that sequences which meet again (same tick, height, speed and tap readiness) are tried once.
#include "headless/tap_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace sortie {
namespace {

struct Key {
    int tick;
    std::int64_t y;   // in millionths of a pixel: exact enough to tell sequences apart
    int vy;
    int ready;        // ticks since the last tap, counted only up to the tap rate
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::uint64_t h = static_cast<std::uint64_t>(k.y) * 0x9E3779B97F4A7C15ull;
        h ^= (static_cast<std::uint64_t>(k.tick) << 40) ^ (static_cast<std::uint64_t>(k.vy + 1000) << 20) ^
             static_cast<std::uint64_t>(k.ready);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

class Searcher {
public:
    explicit Searcher(const TapSearch& s) : s_(s) {}

    TapPlan run() {
        path_.assign(static_cast<std::size_t>(s_.horizon), false);
        plan_.taps.clear();
        plan_.clear = dive(0, s_.start);
        if (plan_.clear) {
            plan_.taps = path_;
            plan_.clear_ticks = s_.horizon;
        }
        plan_.nodes = nodes_;
        return plan_;
    }

private:
    // Tries every continuation from `state` after `depth` ticks; true when one stays clear.
    bool dive(int depth, const FlightState& state) {
        if (depth == s_.horizon) return true;
        const int t = depth + 1;
        bool moves[2];
        int count = 0;
        if (t <= s_.forced_ticks) {
            moves[count++] = s_.forced(t, state) && may_tap(state);
        } else {
            const bool first = s_.prefer(t, state) && may_tap(state);
            moves[count++] = first;
            if (first || may_tap(state)) moves[count++] = !first;
        }
        for (int i = 0; i < count; ++i) {
            if (s_.max_nodes >= 0 && nodes_ >= s_.max_nodes) return false;
            ++nodes_;
            const FlightState next = fly_tick(state, moves[i]);
            path_[static_cast<std::size_t>(depth)] = moves[i];
            if (touches_any(s_.box, s_.x, state.y, next.y, t, *s_.obstacles, s_.margin)) {
                note_partial(depth);
                continue;
            }
            const Key key{t, std::llround(next.y * 1e6), static_cast<int>(std::lround(next.vy)),
                          std::min(next.since_tap, kMinTicksBetweenTaps)};
            if (doomed_.count(key)) continue;
            if (dive(t, next)) return true;
            if (s_.max_nodes < 0 || nodes_ < s_.max_nodes) doomed_.insert(key);
        }
        return false;
    }

    // Keeps the sequence that has stayed clear longest, for when none stays clear throughout.
    void note_partial(int clear) {
        if (clear > plan_.clear_ticks || plan_.taps.empty()) {
            plan_.clear_ticks = clear;
            plan_.taps.assign(path_.begin(), path_.begin() + std::max(clear, 1));
        }
    }

    const TapSearch& s_;
    std::vector<bool> path_;
    TapPlan plan_;
    long nodes_ = 0;
    std::unordered_set<Key, KeyHash> doomed_;
};

}  // namespace

TapPlan search_taps(const TapSearch& search) { return Searcher(search).run(); }

}  // namespace sortie
