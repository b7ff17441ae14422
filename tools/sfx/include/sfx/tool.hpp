// The sortie-sfx command: every NAME.sfx in a folder becomes NAME.wav, and sounds.json says
// where each file begins in its sound's time (later than 0 for a recipe that keeps a stretch).
#pragma once

#include <filesystem>
#include <ostream>

namespace sfx {

// Returns the process exit code; problems go to err as file:line:col: message.
int run_tool(const std::filesystem::path& recipe_dir, const std::filesystem::path& out_dir,
             std::ostream& err);

}  // namespace sfx
