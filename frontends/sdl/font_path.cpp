// find_font: DejaVu Sans Bold from the game's own assets or Debian's fonts-dejavu-core.
#include "sdl/font_path.h"

#include <filesystem>

#include "engine/content_error.h"

namespace sortie {

std::string find_font(const std::string& assets_dir) {
    constexpr const char* kFontFile = "DejaVuSans-Bold.ttf";
    for (const std::string& dir : {assets_dir + "fonts/", std::string("/usr/share/fonts/truetype/dejavu/")}) {
        if (std::filesystem::is_regular_file(dir + kFontFile)) return dir + kFontFile;
    }
    throw ContentError(kFontFile, 0, 0, std::string("missing asset: ") + kFontFile + " (install fonts-dejavu-core)");
}

}  // namespace sortie
