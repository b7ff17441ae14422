// The mission script format and its parser. A script reads like the mission tables:
//
//   mission 1              header: number, bar maximum, closing tiles and the particulars
//   bar 85
//   closing ground
//   ad-roll yes
//   phase 0 bar 0          a phase, with the bar value it sets (or none)
//     g | M(tutorial) =1   a step: codes before the wait | codes after it
//     3x g | +             three identical steps
//     repeat 1..14         a repeat group: its steps run once per repetition i
//       g m1 + [2,4: M(tip)] |    a cue: codes that run in the named repetitions only
//       g m1 | +
//     end
//     g | END
//
// M(tag) shows the mission's next narration line of that kind; M(tag@3) shows line 3 again.
// A mission runs at most 3,600 steps (an hour); repetitions are numbered 0 to 3,600.
// Every fault is reported as "file:line:col: message".
#pragma once

#include <string>
#include <string_view>

#include "engine/content_error.h"
#include "missions/script.h"

namespace sortie {

// Parses one script, whose spawn codes are those of `spawns`; throws ContentError at the first fault.
MissionScript parse_mission_script(std::string_view text, const std::string& file, const SpawnTable& spawns);

// The narration kinds a script may name.
bool is_narration_kind(std::string_view tag);
// The kind called `tag`, as a view of a name that lives as long as the program; empty if none is.
std::string_view narration_kind_named(std::string_view tag);

}  // namespace sortie
