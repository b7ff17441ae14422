// read_asset_file: the whole text of one of the game's asset files.
#pragma once

#include <optional>
#include <string>

namespace sortie {

// The whole of a file, or nothing when it cannot be opened.
std::optional<std::string> read_whole_file(const std::string& path);

// Reads a whole asset file or throws ContentError ("missing asset: PATH").
std::string read_asset_file(const std::string& path);

}  // namespace sortie
