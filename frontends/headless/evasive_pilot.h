// EvasivePilot: the reference player (`autopilot evade`). It knows only what the view shows,
// the shells' warnings included, optionally as it was some ticks ago (a human reacts to a
// sight in about 0.2 s, 12 ticks), and its own taps. Every tick it searches tap sequences
// within a human tap rate for one that keeps the aircraft clear for the next second and a half,
// trying first to go on with its last plan, else to hold a middle height where flak can be
// dodged both ways; it keeps a few pixels of air where it can, and none where it must. Flak comes in
// the script's one-second beat, and a player who sees that beat learns not to commit to a climb
// just as the next burst is due, while still blind to it.
#pragma once

#include <vector>

#include "flight/bomber.h"
#include "engine/world.h"
#include "headless/pilot_view.h"

namespace sortie {

class EvasivePilot {
public:
    // True when the player taps now; it sees the view as it was `delay` ticks ago; `spawns` is the
    // game's spawn data, which tells how long a shell stays.
    bool wants_tap(const World& world, const Bomber& bomber, const SpawnTable& spawns, int delay);

private:
    DelayedView view_;
    std::vector<bool> plan_;   // the taps it means to make from the next tick on
    Tick last_tick_ = -1;      // the tick it last decided, to know its plan is still current
    int since_tap_ = 1000;     // ticks since its own last tap
    Tick last_burst_ = -1;     // when the latest shell it has seen appeared
};

}  // namespace sortie
