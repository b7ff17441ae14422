// Spawn codes: the short words of mission scripts (G, m3, TK, ...) and what they make, read from
// the spawn data, so that a script can be checked when it is loaded and played by the runner.
#pragma once

#include <optional>
#include <string_view>

#include "flight/spawn_table.h"

namespace sortie {

struct SpawnCode {
    const SpawnAction* action = nullptr;  // what the code makes
    int count = 1;                        // how many times (mN, aN)
};

// What a code stands for in `table`, or nothing when the code is not one.
std::optional<SpawnCode> parse_spawn_code(const SpawnTable& table, std::string_view code);

}  // namespace sortie
