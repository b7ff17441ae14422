// Playtest runs: one flight of the game by one player — a phase from its checkpoint, a whole
// mission, or a survival run — and what became of it: passed or not, and for a crash what hit
// the aircraft, the gap between the drawn pictures, and whether a perfect player could have
// avoided it from the same position.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "headless/simulator.h"
#include "picture_gap.h"

namespace sortie {

struct Player {
    std::string name;        // as the report names it
    std::string autopilot;   // the simulator's autopilot mode
    int reaction = 0;        // ticks it sees late
};

struct RunPlan {
    enum class Kind { Phase, Mission, Survival };
    Kind kind = Kind::Phase;
    int mission = 0;         // 1 to the campaign's count; 0 for survival
    int phase = 0;           // the checkpoint an attempt starts at
    std::uint64_t seed = 1;
    int player = 0;          // index into the players
};

struct RunRecord {
    RunPlan run;
    bool crashed = false;
    int crash_phase = -1;
    std::string hit;         // the prefab that brought the aircraft down
    int gap = -1;            // pixels between the drawn pictures at the crash; 0: they touched
    int avoidable = -1;      // 1: a perfect player could have flown clear from the same position; 0: not; -1: not known
    int avoidable_late = -1; // the same for a perfect player as late as this one, tapping as it did meanwhile
    int score = 0;           // survival only
    std::map<std::string, double> figures;   // what the report's probes measured
};

// Something a report section measures during every run: called after each tick, and once at the end.
struct Probe {
    std::function<void(Simulator&, const RunPlan&, RunRecord&)> each_tick;
    std::function<void(Simulator&, const RunPlan&, RunRecord&)> at_end;
};

RunRecord fly(const RunPlan& run, const std::vector<Player>& players, const std::string& assets, PictureGap& gaps,
              const std::vector<Probe>& probes);

// A record as one line of text and back, for the worker processes.
std::string to_line(const RunRecord& r);
RunRecord from_line(const std::string& line);

}  // namespace sortie
