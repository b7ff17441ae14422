// Workers: runs spread over worker processes, one per core. The game keeps one global (the ad
// manager's name), so runs share no threads; each worker flies every n-th run and writes its
// records to a file that the parent reads back.
#pragma once

#include <string>
#include <vector>

#include "engine/sprite_library.h"
#include "runs.h"

namespace sortie {

// Flies every run of `plans` with the assets in `assets`; throws std::runtime_error when a worker fails.
std::vector<RunRecord> fly_all(const std::vector<RunPlan>& plans, const std::vector<Player>& players, const std::string& assets,
                               const SpriteLibrary& sprites, const std::vector<Probe>& probes, int jobs);

}  // namespace sortie
