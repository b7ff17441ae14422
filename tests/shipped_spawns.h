// The shipped spawn data and missions, read once from the built assets, for tests that need them
// without a game.
#pragma once

#include "engine/prefab_library.h"
#include "flight/spawn_table.h"
#include "headless/asset_paths.h"
#include "missions/mission_library.h"

namespace sortie {

inline const SpawnTable& shipped_spawns() {
    static const SpawnTable spawns = SpawnTable::load(assets_beside_executable() + "spawns.json",
                                                      PrefabLibrary::load(assets_beside_executable() + "prefabs.json"));
    return spawns;
}

// The campaign as shipped: tests take its length from here, never from a number of their own.
inline const MissionLibrary& shipped_missions() {
    static const MissionLibrary missions = MissionLibrary::load(assets_beside_executable() + "missions/", shipped_spawns());
    return missions;
}

}  // namespace sortie
