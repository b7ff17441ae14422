// A log of what timed routines did and at which tick, for the scheduler's and the tasks' tests.
#pragma once

#include <string>
#include <vector>

#include "engine/task.h"

namespace sortie {

struct Log {
    Scheduler& s;
    std::vector<std::string> lines;
    void note(const std::string& what) { lines.push_back(std::to_string(s.now()) + " " + what); }
};

}  // namespace sortie
