// sortie-list-narration: a writing aid. For each mission script named, prints every narration
// line the script shows (mission, line, kind, and the text the table gives it), and on stderr the
// script's steps per phase, the seconds of an unbroken run, and the table's lines for that mission
// that no step shows. A line the table lacks, or gives of another kind, is marked in place; the
// exit status is 1 if any script or the table has a fault, which is reported and skipped. The
// scripts' spawn codes are those of the spawn data in the assets folder.
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "missions/narration.h"
#include "missions/script_parser.h"
#include "engine/content_error.h"
#include "engine/shown_word.h"
#include "headless/asset_paths.h"

namespace {

constexpr const char* kUsage =
    "usage: sortie-list-narration [--table FILE] [--assets DIR] SCRIPT...\n"
    "  the table defaults to narration.tsv in the folder above the first script's\n"
    "  (missions/narration.tsv for missions/data/NN.mission); the spawn codes are those of\n"
    "  DIR/spawns.json (default: the assets folder beside the program)\n";

std::optional<std::string> read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::string(sortie::without_byte_order_mark(text.str()));
}

std::string default_table(const std::string& script) {
    const std::size_t slash = script.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : script.substr(0, slash);
    return folder + "/../narration.tsv";
}

// What the table says of one line a script shows, as the listing's last column.
std::string said(const sortie::Narration& table, int mission, int line, std::string_view kind, bool& fault) {
    const sortie::NarrationLine* found = table.find(mission, line);
    if (!found) {
        fault = true;
        return "(not in the table)";
    }
    if (found->kind != kind) {
        fault = true;
        return "(the table has a " + found->kind + " line here: " + found->text + ")";
    }
    return found->text;
}

void summarise(const sortie::MissionScript& script, const sortie::Narration& table) {
    std::fprintf(stderr, "mission %d: steps per phase", script.number);
    for (int steps : script.steps_per_phase()) std::fprintf(stderr, " %d", steps);
    std::fprintf(stderr, ", %d s unbroken", script.unbroken_seconds());
    std::string unshown;
    for (const auto& [key, line] : table.all()) {
        // Appended a piece at a time: g++ 12 warns falsely about the joined form at -O3.
        if (key.first == script.number && !script.narration.count(key.second)) {
            unshown += ' ';
            unshown += std::to_string(key.second);
        }
    }
    std::fprintf(stderr, "; table lines no step shows:%s\n", unshown.empty() ? " none" : unshown.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::string table_path;
    std::string assets = sortie::assets_beside_executable();
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--table" && i + 1 < argc) {
            table_path = argv[++i];
        } else if (arg == "--assets" && i + 1 < argc) {
            assets = std::string(argv[++i]) + "/";
        } else if (arg == "--help" || arg.rfind("--", 0) == 0) {
            std::fputs(kUsage, arg == "--help" ? stdout : stderr);
            return arg == "--help" ? 0 : 2;
        } else {
            scripts.push_back(arg);
        }
    }
    if (scripts.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (table_path.empty()) table_path = default_table(scripts.front());

    sortie::SpawnTable spawns;
    try {
        spawns = sortie::SpawnTable::load(assets + "spawns.json", sortie::PrefabLibrary::load(assets + "prefabs.json"));
    } catch (const sortie::ContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    sortie::Narration table;
    const std::optional<std::string> table_text = read_text(table_path);
    if (!table_text) {
        std::fprintf(stderr, "%s: cannot read the narration table\n", table_path.c_str());
        return 1;
    }
    try {
        table = sortie::Narration::parse(*table_text, table_path);
    } catch (const sortie::ContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    bool fault = false;
    std::printf("mission\tline\tkind\ttext\n");
    for (const std::string& path : scripts) {
        const std::optional<std::string> text = read_text(path);
        if (!text) {
            std::fprintf(stderr, "%s: cannot read the script\n", path.c_str());
            fault = true;
            continue;
        }
        try {
            const sortie::MissionScript script = sortie::parse_mission_script(*text, path, spawns);
            for (const auto& [line, kind] : script.narration) {
                const std::string shown = said(table, script.number, line, kind, fault);
                std::printf("%d\t%d\t%s\t%s\n", script.number, line, std::string(kind).c_str(), shown.c_str());
            }
            summarise(script, table);
        } catch (const sortie::ContentError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            fault = true;
        }
    }
    return fault ? 1 : 0;
}
