// Spawn codes: the short words of mission scripts (G, m3, TK, ...) and the operations they
// stand for, so that a script can be checked when it is loaded and played by the runner.
#pragma once

#include <optional>
#include <string_view>

namespace sortie {

class Main2D;

struct SpawnCode {
    void (*operation)(Main2D&);   // the spawn operation
    int count = 1;                // how many times it runs (mN, aN)
};

// The operation a code stands for, or nothing when the code is not one.
std::optional<SpawnCode> parse_spawn_code(std::string_view code);

// Runs the code's operation `count` times.
void run_spawn_code(Main2D& main, const SpawnCode& code);

}  // namespace sortie
