// Fuzz target for mission scripts, the narration table and the words table. An input that begins
// with 'N' is a narration table (the rest of the input), one that begins with 'W' a words table;
// anything else is a mission script, whole.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <vector>

#include "engine/content_error.h"
#include "engine/word_table.h"
#include "headless/asset_paths.h"
#include "missions/narration.h"
#include "missions/script_parser.h"

namespace {

// The codes scripts send: the shipped spawn data, built beside the fuzzer.
const sortie::SpawnTable& shipped_spawns() {
    static const sortie::SpawnTable spawns = [] {
        const std::string assets = sortie::assets_beside_executable();
        try {
            return sortie::SpawnTable::load(assets + "spawns.json", sortie::PrefabLibrary::load(assets + "prefabs.json"));
        } catch (const sortie::ContentError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            std::abort();
        }
    }();
    return spawns;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        if (!text.empty() && text[0] == 'N') {
            sortie::Narration::parse(text.substr(1), "fuzz.tsv");
        } else if (!text.empty() && text[0] == 'W') {
            // Every text that loads is a phrase of the placeholders it names, laid over itself
            // as a translation would be, and fills in without a brace left of those names.
            sortie::WordTable table = sortie::WordTable::parse(text.substr(1), "fuzz.tsv");
            const sortie::WordTable again = table;
            table.translate(again);
            for (const auto& [key, entry] : table.all()) {
                const auto fields = sortie::placeholders_of(entry.text, entry.file, entry.row, entry.column);
                if (fields.size() > 3) continue;  // the game fills in three at most
                std::vector<std::string_view> names;
                for (const auto& field : fields) names.push_back(field.first);
                const sortie::Phrase phrase = names.empty() ? sortie::Phrase(table, key)
                                              : names.size() == 1 ? sortie::Phrase(table, key, {names[0]})
                                              : names.size() == 2 ? sortie::Phrase(table, key, {names[0], names[1]})
                                                                  : sortie::Phrase(table, key, {names[0], names[1], names[2]});
                if (phrase({"1", "2", "3"}).find('{') != std::string::npos) __builtin_trap();
            }
        } else {
            const sortie::MissionScript script = sortie::parse_mission_script(text, "fuzz.mission", shipped_spawns());
            // The runner and the mission summaries count on these for every script that loads.
            int total = 3;
            for (int steps : script.steps_per_phase()) {
                if (steps < 0) __builtin_trap();
                total += steps;
            }
            if (script.unbroken_seconds() != total) __builtin_trap();
        }
    } catch (const sortie::ContentError& e) {
        // A refused script or table: the game reports it with its place, which is right.
        if ((e.file != "fuzz.tsv" && e.file != "fuzz.mission") || e.line < 1 || e.column < 1) __builtin_trap();
    } catch (const std::exception& e) {
        // Anything else would escape the mission library's error report and end the game.
        std::fprintf(stderr, "unexpected exception: %s\n", e.what());
        std::abort();
    }
    return 0;
}
