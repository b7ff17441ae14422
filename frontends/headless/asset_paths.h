// Where a built or installed game finds its assets: the folder `assets` beside the executable.
#pragma once

#include <string>

namespace sortie {

// The assets folder beside the running executable (with a trailing slash).
std::string assets_beside_executable();

}  // namespace sortie
