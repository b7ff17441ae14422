// AssetError: a missing or damaged asset file, with a message that names it.
#pragma once

#include <stdexcept>
#include <string>

namespace sortie {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a whole asset file or throws AssetError naming it.
std::string read_asset_file(const std::string& path);

}  // namespace sortie
