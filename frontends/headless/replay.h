// Replays: a run written by Simulator::record_to, played back input for input at the ticks it
// was given, so that the trace comes out identical.
#pragma once

#include <istream>
#include <string>

#include "headless/simulator.h"

namespace sortie {

// Four hours of game time, longer than any session; a later tick is a damaged line, and playing
// up to it would take minutes.
constexpr Tick kLongestReplay = 4 * 3600 * 60;

// Plays the replay read from `in` in a fresh data folder; every trace line goes to `sink`.
// Throws ContentError at its line for a damaged replay, or one whose ticks go beyond `longest`;
// the game's own content is loaded and checked as the simulator does, and may throw too. The
// game speaks `language`, which a replay does not hold: it changes the words, not the run.
void play_replay(std::istream& in, const std::string& file, const std::string& assets_dir, Trace::Sink sink,
                 Tick longest = kLongestReplay, const std::string& language = "en");

}  // namespace sortie
