// MissionScript: one mission as data — its header, its phases of one-second steps, folded steps,
// repeat groups with their cues, and the codes each step runs before and after its wait.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "flight/spawn_codes.h"

namespace sortie {

// The campaign: missions 1 to kMissionCount, each opened by clearing the one before.
inline constexpr int kMissionCount = 16;

// Each of the campaign's 2,800 codes is kept for the whole run: the repetitions are flat sorted
// lists rather than trees, so a code takes 128 bytes rather than 184, and a start touches fewer
// fresh pages.
struct Code {
    enum class Op { Spawn, Add, Set, Release, Narrate, Clear, Speed, End };
    Op op = Op::Spawn;
    int bombs = 0;              // Release: 1, 2, or 3 for both
    SpawnCode spawn{};          // Spawn
    double value = 0;           // Set: the bar value; Speed: the speed
    std::string tag;            // Narrate: the kind of line
    int line = 0;               // Narrate outside a cue: the mission's narration line shown
    int source_line = 0;        // where it is written
    int source_column = 0;
    // A cue's code: runs only in these repetitions, ascending; empty: always.
    std::vector<int> only_in;
    // Narrate in a cue: the line shown in each repetition named, by ascending repetition.
    std::vector<std::pair<int, int>> line_in;

    bool runs_in(int repetition) const {
        return only_in.empty() || std::binary_search(only_in.begin(), only_in.end(), repetition);
    }
    // The narration line a Narrate code shows in `repetition`, which it runs in.
    int line_shown_in(int repetition) const {
        if (only_in.empty()) return line;
        const auto it = std::lower_bound(line_in.begin(), line_in.end(), std::pair{repetition, 0},
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return it->second;
    }
};

struct Step {
    std::vector<Code> before;   // run when the step begins
    std::vector<Code> after;    // run when its one-second wait has ended
    bool waits = true;          // false only for a step that is END alone
    int source_line = 0;
};

struct RepeatGroup {
    int first = 0, last = 0;    // i runs from first to last
    std::vector<Step> steps;    // one repetition
};

using PhaseItem = std::variant<Step, RepeatGroup>;

struct Phase {
    std::optional<double> bar;  // the bar's value when the phase begins, if it sets one
    std::vector<PhaseItem> items;
};

// Calls `visit(step, repetition)` for every step of `item` in the order a run plays them: a
// plain step once, as repetition 0; a repeat group's steps once for each of its repetitions.
// The one walk of a script's steps, for the runner, the parser's checks and the summaries alike.
template <class ItemT, class Visit>
void for_each_step_of(ItemT& item, Visit&& visit) {
    if (auto* s = std::get_if<Step>(&item)) {
        visit(*s, 0);
        return;
    }
    auto& group = std::get<RepeatGroup>(item);
    for (int i = group.first; i <= group.last; ++i) {
        for (auto& s : group.steps) visit(s, i);
    }
}

// The same walk over every step of `phase`.
template <class PhaseT, class Visit>
void for_each_step(PhaseT& phase, Visit&& visit) {
    for (auto& item : phase.items) for_each_step_of(item, visit);
}

enum class Terrain { Ground, Water };

struct MissionScript {
    std::string file;                     // where it was read from, for messages
    int number = 0;                       // 1 to kMissionCount
    double bar_max = 0;                   // the progress bar's maximum
    Terrain closing = Terrain::Ground;    // the tiles END places
    bool ad_roll = true;                  // whether the pass rolls for an interstitial
    bool crash_keeps_narration = false;   // the crash sequence leaves the narration line up
    bool music_before_return = false;     // END starts the music once more a second before the return
    std::vector<Phase> phases;
    std::map<int, std::string> narration; // every narration line the script shows: number and kind

    // Steps per phase and seconds of an unbroken run from phase 0, END included.
    std::vector<int> steps_per_phase() const;
    int unbroken_seconds() const;
};

}  // namespace sortie
