// The game in its window: SDL set-up, the frame loop with its fixed 60 Hz tick, and shutdown.
#pragma once

namespace sortie {

// Runs the game until the window is closed; returns the process's exit code.
int run_game(int argc, char** argv);

}  // namespace sortie
