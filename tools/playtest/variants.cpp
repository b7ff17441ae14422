// Variants: a copy of the assets with the aircraft's box and the shell's core and warning rewritten.
#include "variants.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/asset_file.h"
#include "report.h"

namespace sortie {

// Supplies the flak shapes to compare and builds an asset folder for one of them. The first shape
// carries its own aircraft box, while the other two take the shipped one; variant_assets copies
// the whole folder first and then edits prefabs.json in the copy.
std::vector<FlakShape> flak_variants(const PrefabLibrary& shipped) {
    const FlakShape s = shipped_flak(shipped);
    return {
        {"before: box 100 × 28, core 40 px, hits from 0.30 s", {{4, 4}, {50, 14}}, {40, 40}, 0.30},
        {"box 84 × 14, core 24 px, hits from 0.30 s", s.aircraft, {24, 24}, 0.30},
        {"box 84 × 14, core 24 px, hits from 0.40 s", s.aircraft, {24, 24}, 0.40},
    };
}

void variant_assets(const std::string& from, const FlakShape& shape, const std::string& to) {
    namespace fs = std::filesystem;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string path = to + "/prefabs.json";
    nlohmann::json doc = nlohmann::json::parse(read_asset_file(path));
    // The shape holds half sizes and the JSON full ones, hence the doubling: a half of {50, 14} is
    // written as 100 by 28. The core is already a full size.
    doc["aircraft"]["box"] = {{"centre", {shape.aircraft.centre.x, shape.aircraft.centre.y}},
                              {"size", {shape.aircraft.half.x * 2, shape.aircraft.half.y * 2}}};
    auto& shell = doc["prefabs"]["AckAckShell"];
    shell["box"]["size"] = {shape.core.x, shape.core.y};
    shell["solid_after"] = shape.harmless;
    std::ofstream(path) << doc.dump(1);
}

}  // namespace sortie
