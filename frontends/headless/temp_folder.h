// TempFolder: a fresh folder of its own under the system's temporary folder, removed with all
// it holds when the object goes. The simulator's default data folder, and the tests' and
// benchmarks'.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sortie {

class TempFolder {
public:
    explicit TempFolder(const char* prefix = "sortie") {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace sortie
