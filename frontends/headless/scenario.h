// Scenario: the simulator's little language — `wait 2.5; press start; tap` — and its parser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content_error.h"

namespace sortie {

struct Command {
    enum class Kind { Wait, Press, Tap, UntilIdle, Autopilot, Reaction, Invulnerable, Ad };
    Kind kind = Kind::Tap;
    double seconds = 0;              // wait, until-idle's max
    int ticks = 0;                   // reaction: the autopilot's delay
    std::vector<std::string> args;   // press: the control; autopilot/invulnerable: the mode; ad: event and its arguments
    int line = 1;                    // where the command's first word stands, for messages
    int column = 1;
};

struct Scenario {
    std::string file;                // as it is named in messages
    std::vector<Command> commands;

    // Parses `text`; commands are separated by ';' or line ends, '#' starts a comment. Throws
    // ContentError at the first fault.
    static Scenario parse(std::string_view text, std::string file);

    // The fault of a command the game cannot take, at the command's place.
    ContentError error_at(const Command& command, const std::string& message) const;
};

// True for every control name a press may name (whether it is shown is another matter).
bool is_control_name(const std::string& name);

}  // namespace sortie
