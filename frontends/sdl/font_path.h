// Where the game finds its font: the assets folder first, then the system's DejaVu fonts.
#pragma once

#include <string>

namespace sortie {

// The path of DejaVu Sans Bold; throws ContentError when there is none.
std::string find_font(const std::string& assets_dir);

}  // namespace sortie
