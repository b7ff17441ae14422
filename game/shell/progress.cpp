// Progress: the checkpoints and each mission's account since its last pass.
#include "shell/progress.h"

#include <cstdio>

namespace sortie {

Progress::Progress(int missions)
    : checkpoints_(static_cast<std::size_t>(missions), 0),
      attempts_(static_cast<std::size_t>(missions), 0),
      ticks_flown_(static_cast<std::size_t>(missions), 0) {}

void Progress::started(int k) {
    mission_flying = k;
    ++attempts_.at(static_cast<std::size_t>(k - 1));
    retry_mission = 0;
}

// Both counts feed flight_told, so the pass card's text has to be made before this call;
// afterwards it would tell 0 attempts and 0:00.
void Progress::passed(int k) {
    attempts_.at(static_cast<std::size_t>(k - 1)) = 0;
    ticks_flown_.at(static_cast<std::size_t>(k - 1)) = 0;
}

// The attempts and ticks stay as they are, so the next start of this mission adds to them.
void Progress::left(int k) {
    retry_mission = k;
    retry_focus_due = true;
}

void Progress::tick(bool flying, int runs_under_way) {
    // Cleared before the count below, so a tick with no run under way adds no time.
    if (runs_under_way == 0) mission_flying = 0;
    if (mission_flying > 0 && flying) ++ticks_flown_.at(static_cast<std::size_t>(mission_flying - 1));
}

std::string Progress::flight_told(int k, std::size_t phases, const ShellWords& words) const {
    const int tries = attempts_.at(static_cast<std::size_t>(k - 1));
    // Whole seconds, the rest dropped: 7530 ticks give 125, told as 2:05.
    const long seconds = ticks_flown_.at(static_cast<std::size_t>(k - 1)) / 60;
    char flown[32];
    std::snprintf(flown, sizeof flown, "%ld:%02ld", seconds / 60, seconds % 60);
    return (tries == 1 ? words.flight_one_attempt : words.flight_attempts)({std::to_string(tries), flown, std::to_string(phases)});
}

}  // namespace sortie
