// assets_beside_executable: resolved through /proc/self/exe so the working folder never matters.
#include "headless/asset_paths.h"

#include <filesystem>

namespace sortie {

std::string assets_beside_executable() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets/";
    return (exe.parent_path() / "assets").string() + "/";
}

}  // namespace sortie
