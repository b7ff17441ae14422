// The cross-references from a mission script to the other content files, checked when the
// scripts are loaded: every narration line a script shows is in the narration table, of the kind
// it shows, and every prefab its codes spawn is in prefabs.json. A fault names the script's line.
#pragma once

#include <string>
#include <vector>

#include "engine/prefab_library.h"
#include "missions/narration.h"
#include "missions/script.h"

namespace sortie {

// One prefab that a code of a script spawns, at the code's place.
struct PrefabNeed {
    std::string prefab;
    int line = 0, column = 0;
    std::string code;  // the code as the scripts write it ("BU", "mN"), for messages
};

// Every prefab `script`'s codes may spawn, in the order they are written; END stands for the
// closing tiles it places.
std::vector<PrefabNeed> prefabs_needed(const MissionScript& script, const SpawnTable& spawns);

// Throws ContentError at the first of prefabs_needed(script) that `library` lacks, at its code's
// place. It makes no list of needs, and looks up each kind of code's prefabs once: the actions in
// `met` are skipped, and those it finds whole are added, so one `met` serves a whole campaign.
void check_prefabs_spawned(const MissionScript& script, const SpawnTable& spawns, const PrefabLibrary& library,
                           std::vector<const SpawnAction*>& met);

// Throws ContentError at the first code of `script` that shows a narration line the table
// (read from `table_file`) lacks for the script's mission, or has of another kind.
void check_narration_shown(const MissionScript& script, const Narration& table, const std::string& table_file);

}  // namespace sortie
