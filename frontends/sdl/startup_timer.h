// StartupTimer: with SORTIE_TIMINGS set, the start-up's stages are told on stderr, for the
// benchmarks that time the game's start.
#pragma once

#include <chrono>
#include <cstdlib>
#include <cstdio>

#include "engine/console.h"

namespace sortie {

class StartupTimer {
public:
    void mark(const char* stage) {
        if (!on_) return;
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        char line[160];
        std::snprintf(line, sizeof line, "%s at %g ms", stage, ms);
        tell_console(line);
    }

private:
    bool on_ = std::getenv("SORTIE_TIMINGS") != nullptr;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace sortie
