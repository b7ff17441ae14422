// Input: what a player does, as the game sees it: the tap control, or a press of a named control.
// The game reads the front ends' plain events into these (shell/controls.h); the simulator and
// replays give them directly. The game applies them between ticks.
#pragma once

#include <string>

namespace sortie {

struct Input {
    enum class Kind { Tap, Press };
    Kind kind = Kind::Tap;
    std::string control;   // for a press: the control's name ("start", "mission:3", "link:2")
};

}  // namespace sortie
