// MissionLibrary: reads the scripts and the narration table, and checks them against each other.
#include "missions/mission_library.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "missions/script_parser.h"
#include "engine/shown_word.h"

namespace sortie {
namespace {

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path + ":1:1: cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    // Some editors begin a file with a byte-order mark; it is not part of the text.
    return std::string(without_byte_order_mark(text.str()));
}

}  // namespace

MissionLibrary MissionLibrary::load(const std::string& dir, const SpawnTable& spawns) {
    MissionLibrary lib;
    const std::string table = dir + "narration.tsv";
    lib.narration_ = Narration::parse(read_text(table), table);
    for (int k = 1; k <= kMissionCount; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "data/%02d.mission", k);
        const std::string path = dir + name;
        // Every mission button plays its script: one missing would leave a button that does
        // nothing, and progress would stop there.
        if (!std::filesystem::is_regular_file(path)) throw ScriptError(path + ":1:1: the mission's script is missing");
        MissionScript script = parse_mission_script(read_text(path), path, spawns);
        if (script.number != k) throw ScriptError(path + ":1:1: the file holds mission " + std::to_string(script.number));
        for (const auto& [line, kind] : script.narration) {
            const NarrationLine* said = lib.narration_.find(k, line);
            if (!said) throw ScriptError(table + ":1:1: mission " + std::to_string(k) + " needs line " + std::to_string(line) + " (" + kind + ")");
            if (said->kind != kind) {
                throw ScriptError(table + ":1:1: mission " + std::to_string(k) + " line " + std::to_string(line) + " is a " +
                                  said->kind + " line, but " + path + " shows a " + kind + " line there");
            }
        }
        lib.scripts_.emplace(k, std::move(script));
    }
    return lib;
}

const MissionScript* MissionLibrary::find(int mission) const {
    auto it = scripts_.find(mission);
    return it == scripts_.end() ? nullptr : &it->second;
}

}  // namespace sortie
