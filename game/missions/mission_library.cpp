// MissionLibrary: reads the scripts and the narration table, and checks them against each other.
#include "missions/mission_library.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/asset_file.h"
#include "engine/content_error.h"
#include "engine/shown_word.h"
#include "missions/script_checks.h"
#include "missions/script_parser.h"

namespace sortie {
namespace {

std::string read_text(const std::string& path) {
    std::optional<std::string> text = read_whole_file(path);
    if (!text) throw ContentError(path, 1, 1, "cannot read the file");
    // Some editors begin a file with a byte-order mark; it is not part of the text.
    const std::size_t mark = text->size() - without_byte_order_mark(*text).size();
    text->erase(0, mark);
    return std::move(*text);
}

// The highest mission number a script in `data` is named for (NN.mission); 0 when none is.
int last_mission_in(const std::string& data) {
    int last = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(data, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != 10 || name.substr(2) != ".mission" || !std::isdigit(static_cast<unsigned char>(name[0])) ||
            !std::isdigit(static_cast<unsigned char>(name[1]))) {
            continue;
        }
        last = std::max(last, std::stoi(name.substr(0, 2)));
    }
    return last;
}

}  // namespace

MissionLibrary MissionLibrary::load(const std::string& dir, const SpawnTable& spawns, const std::string& language) {
    MissionLibrary lib;
    const std::string table = dir + "narration.tsv";
    lib.narration_ = Narration::parse(read_text(table), table);
    const std::string translated = dir + "narration." + language + ".tsv";
    if (language != "en" && std::filesystem::is_regular_file(translated)) {
        lib.narration_.translate(Narration::parse(read_text(translated), translated), translated);
    }
    // At least the first; and every mission up to the last there is, since each one opens the
    // next: one left out would stop progress there.
    const int last = std::max(1, last_mission_in(dir + "data"));
    for (int k = 1; k <= last; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "data/%02d.mission", k);
        const std::string path = dir + name;
        if (!std::filesystem::is_regular_file(path)) throw ContentError(path, 1, 1, "the mission's script is missing");
        MissionScript script = parse_mission_script(read_text(path), path, spawns);
        if (script.number != k) throw ContentError(path, 1, 1, "the file holds mission " + std::to_string(script.number));
        check_narration_shown(script, lib.narration_, table);
        lib.scripts_.emplace(k, std::move(script));
    }
    return lib;
}

void MissionLibrary::check_prefabs(const SpawnTable& spawns, const PrefabLibrary& prefabs) const {
    std::vector<const SpawnAction*> met;
    for (const auto& [k, script] : scripts_) check_prefabs_spawned(script, spawns, prefabs, met);
}

const MissionScript* MissionLibrary::find(int mission) const {
    auto it = scripts_.find(mission);
    return it == scripts_.end() ? nullptr : &it->second;
}

}  // namespace sortie
