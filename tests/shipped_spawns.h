// The shipped spawn data, read once from the built assets, for tests that need it without a game.
#pragma once

#include "engine/prefab_library.h"
#include "flight/spawn_table.h"
#include "headless/asset_paths.h"

namespace sortie {

inline const SpawnTable& shipped_spawns() {
    static const SpawnTable spawns = SpawnTable::load(assets_beside_executable() + "spawns.json",
                                                      PrefabLibrary::load(assets_beside_executable() + "prefabs.json"));
    return spawns;
}

}  // namespace sortie
