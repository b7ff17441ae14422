// Progress: where the player has got in the campaign beyond what the save file keeps. Each
// mission's checkpoint (the phase its next run begins at, kept in memory only), its attempts and
// time flown since its last pass, and which mission mission select offers to fly again.
#pragma once

#include <string>
#include <vector>

#include "shell/shell_words.h"

namespace sortie {

class Progress {
public:
    // For a campaign of `missions` missions, numbered from 1.
    explicit Progress(int missions);

    int missions() const { return static_cast<int>(checkpoints_.size()); }

    // Mission `k`'s checkpoint: 0 at the start of the game.
    int& checkpoint(int k) { return checkpoints_.at(static_cast<std::size_t>(k - 1)); }
    int checkpoint(int k) const { return checkpoints_.at(static_cast<std::size_t>(k - 1)); }

    // Mission `k` has started: one more attempt, and nothing is offered to retry while it flies.
    void started(int k);
    // Mission `k` has passed: its account begins anew.
    void passed(int k);
    // Mission `k` crashed or was left: mission select offers it again.
    void left(int k);
    // Once a tick: a mission's time in the air counts while it flies; `runs_under_way` 0 ends it.
    void tick(bool flying, int runs_under_way);

    // Starts of mission `k` since its last pass.
    int attempts(int k) const { return attempts_.at(static_cast<std::size_t>(k - 1)); }
    // The flight's own account on its pass card: attempts, time flown, and `phases`.
    std::string flight_told(int k, std::size_t phases, const ShellWords& words) const;

    // The last mission that crashed or was left, which mission select offers to fly again; 0: none.
    int retry_mission = 0;
    bool retry_focus_due = false;  // the retry has just appeared: the focus ring goes to it
    int mission_flying = 0;        // the mission under way, for its account; 0: none

private:
    std::vector<int> checkpoints_;
    std::vector<int> attempts_;     // starts of each mission since its last pass
    std::vector<long> ticks_flown_; // ticks in flight over those attempts
};

}  // namespace sortie
