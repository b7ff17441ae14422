// MissionScript: one mission as data — its header, its phases of one-second steps, folded steps,
// repeat groups with their cues, and the codes each step runs before and after its wait.
#pragma once

#include <algorithm>
#include <map>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "flight/spawn_codes.h"

namespace sortie {

// The campaign: missions 1 to however many the data folder holds, each opened by clearing the
// one before. Their files are numbered with two digits.
inline constexpr int kMostMissions = 99;

// A cue's particulars, which few codes have, kept out of line in the script's list of cues.
struct Cue {
    std::vector<int> only_in;                   // the repetitions it runs in, ascending
    std::vector<std::pair<int, int>> line_in;   // Narrate: the line shown in each, by repetition
};

// Each of the campaign's 2,800 codes is kept for the whole run. A code owns nothing (its kind of
// line is a view of a static name, a cue's lists are in MissionScript::cues), so lists of codes
// are built, copied and freed as plain memory, and a code takes 64 bytes.
struct Code {
    enum class Op : unsigned char { Spawn, Add, Set, Release, Narrate, Clear, Speed, End };
    Op op = Op::Spawn;
    unsigned char bombs = 0;    // Release: 1, 2, or 3 for both
    SpawnCode spawn{};          // Spawn
    double value = 0;           // Set: the bar value; Speed: the speed
    std::string_view tag;       // Narrate: the kind of line, a static name (narration_kind_named)
    int line = 0;               // Narrate outside a cue: the mission's narration line shown
    int source_line = 0;        // where it is written
    int source_column = 0;
    int cue = -1;               // a cue's code: its index in MissionScript::cues; -1: always runs
};

// A stretch of a script's list of codes (MissionScript::codes): the steps keep their codes there,
// so that a script's codes are one block of memory rather than two for every step.
struct CodeRange {
    std::uint32_t first = 0, count = 0;
};

struct Step {
    CodeRange before;           // run when the step begins
    CodeRange after;            // run when its one-second wait has ended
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
    int number = 0;                       // 1 to the campaign's count
    double bar_max = 0;                   // the progress bar's maximum
    Terrain closing = Terrain::Ground;    // the tiles END places
    bool ad_roll = true;                  // whether the pass rolls for an interstitial
    bool crash_keeps_narration = false;   // the crash sequence leaves the narration line up
    bool music_before_return = false;     // END starts the music once more a second before the return
    std::vector<Phase> phases;
    std::vector<Code> codes;              // the steps' codes, each step's in one stretch
    std::vector<Cue> cues;                // the cues of the codes that have one
    std::map<int, std::string_view> narration; // every narration line the script shows: number and kind

    std::span<const Code> codes_of(CodeRange r) const { return {codes.data() + r.first, r.count}; }
    std::span<Code> codes_of(CodeRange r) { return {codes.data() + r.first, r.count}; }

    bool runs_in(const Code& c, int repetition) const {
        if (c.cue < 0) return true;
        const std::vector<int>& only_in = cues[static_cast<std::size_t>(c.cue)].only_in;
        return std::binary_search(only_in.begin(), only_in.end(), repetition);
    }
    // The narration line a Narrate code shows in `repetition`, which it runs in.
    int line_shown_in(const Code& c, int repetition) const {
        if (c.cue < 0) return c.line;
        const auto& line_in = cues[static_cast<std::size_t>(c.cue)].line_in;
        const auto it = std::lower_bound(line_in.begin(), line_in.end(), std::pair{repetition, 0},
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return it->second;
    }

    // Steps per phase and seconds of an unbroken run from phase 0, END included.
    std::vector<int> steps_per_phase() const;
    int unbroken_seconds() const;
};

}  // namespace sortie
