// Replays: a run written by Simulator::record_to, played back input for input at the ticks it
// was given, so that the trace comes out identical.
#pragma once

#include <istream>
#include <string>

#include "platform/headless/simulator.h"

namespace sortie {

// Plays the replay read from `in` in a fresh data folder; every trace line goes to `sink`.
// Throws ScenarioError ("file:line:col: message") for a damaged replay.
void play_replay(std::istream& in, const std::string& file, const std::string& assets_dir, Trace::Sink sink);

}  // namespace sortie
