// Input: what a player does, as the game sees it. Back ends turn fingers, mouse, keys and
// gamepad buttons into these; the game applies them between ticks.
#pragma once

#include <string>

namespace sortie {

struct Input {
    enum class Kind { Tap, Press };
    Kind kind = Kind::Tap;
    std::string control;   // for a press: the control's name ("start", "mission:3", "link:2")
};

}  // namespace sortie
