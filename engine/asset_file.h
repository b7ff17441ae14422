// read_asset_file: the whole text of one of the game's asset files.
#pragma once

#include <string>

namespace sortie {

// Reads a whole asset file or throws ContentError ("missing asset: PATH").
std::string read_asset_file(const std::string& path);

}  // namespace sortie
