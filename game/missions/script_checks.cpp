// Script cross-checks. Until the spawn operations carry their prefab names as data, the table
// below says which prefabs each spawn code's operation instantiates (see game/flight/spawns.cpp).
#include "missions/script_checks.h"

#include <functional>
#include <map>

#include "engine/content_error.h"
#include "flight/spawn_codes.h"

namespace sortie {
namespace {

void for_each_code(const MissionScript& script, const std::function<void(const Code&)>& visit) {
    auto step = [&](const Step& s) {
        for (const Code& c : s.before) visit(c);
        for (const Code& c : s.after) visit(c);
    };
    for (const Phase& p : script.phases) {
        for (const PhaseItem& item : p.items) {
            if (const auto* s = std::get_if<Step>(&item)) step(*s);
            else for (const Step& s : std::get<RepeatGroup>(item).steps) step(s);
        }
    }
}

struct SpawnedBy {
    const char* code;
    std::vector<const char*> prefabs;
};

const std::vector<const char*> kClouds = {"Cloud1", "Cloud2", "Cloud3", "Cloud4"};
const std::vector<const char*> kFlora = {"Bush", "Deadtree1", "Deadtree2", "Deadtree3", "Greentree1", "Greentree2"};

std::vector<const char*> joined(std::vector<const char*> a, const std::vector<const char*>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Spawn operations by the code that stands for them (missiles and flak: any count).
const std::map<void (*)(Main2D&), SpawnedBy>& spawned_by_operation() {
    static const std::map<void (*)(Main2D&), SpawnedBy> table = [] {
        const std::vector<SpawnedBy> rows = {
            {"G", joined(joined(kFlora, kClouds), {"Ground"})},
            {"g", joined(kClouds, {"Ground"})},
            {"W", joined(kClouds, {"Water"})},
            {"TK", {"Tankteam"}},
            {"TK2", {"Tankteam2"}},
            {"ART", {"Artillery"}},
            {"BF", {"BuildingwithFlag"}},
            {"HO", {"House"}},
            {"BU", {"Bunker"}},
            {"AA", {"TrackedAAGun"}},
            {"DE", {"Destroyer"}},
            {"GB", {"Gunboat"}},
            {"m1", {"Missile"}},
            {"a1", {"AckAckShell"}},
        };
        std::map<void (*)(Main2D&), SpawnedBy> t;
        for (const SpawnedBy& row : rows) t.emplace(parse_spawn_code(row.code)->operation, row);
        return t;
    }();
    return table;
}

std::string written_code(const SpawnedBy& by) {
    const std::string code = by.code;
    if (code == "m1") return "mN";
    if (code == "a1") return "aN";
    return code;
}

}  // namespace

std::vector<PrefabNeed> prefabs_needed(const MissionScript& script) {
    const auto& table = spawned_by_operation();
    std::vector<PrefabNeed> needs;
    for_each_code(script, [&](const Code& c) {
        const SpawnedBy* by = nullptr;
        std::string code;
        if (c.op == Code::Op::Spawn) {
            if (auto it = table.find(c.spawn.operation); it != table.end()) by = &it->second;
            if (by) code = written_code(*by);
        } else if (c.op == Code::Op::End) {
            // END places the closing tiles: a ground tile (as g) or water (as W).
            by = &table.at(parse_spawn_code(script.closing == Terrain::Ground ? "g" : "W")->operation);
            code = "END";
        }
        if (!by) return;
        for (const char* prefab : by->prefabs) needs.push_back({prefab, c.source_line, c.source_column, code});
    });
    return needs;
}

void check_prefabs_needed(const std::string& script_file, const std::vector<PrefabNeed>& needs, const PrefabLibrary& library) {
    for (const PrefabNeed& need : needs) {
        if (!library.find(need.prefab)) {
            throw ContentError(script_file, need.line, need.column,
                               "no prefab '" + need.prefab + "' in " + library.path() + ", which " + need.code + " spawns");
        }
    }
}

void check_narration_shown(const MissionScript& script, const Narration& table, const std::string& table_file) {
    const std::string mission = std::to_string(script.number);
    for_each_code(script, [&](const Code& c) {
        if (c.op != Code::Op::Narrate) return;
        std::vector<int> shown;
        if (c.only_in.empty()) shown.push_back(c.line);
        for (const auto& [rep, line] : c.line_in) shown.push_back(line);
        for (int line : shown) {
            const std::string which = "line " + std::to_string(line) + " of mission " + mission;
            const NarrationLine* said = table.find(script.number, line);
            if (!said) {
                throw ContentError(script.file, c.source_line, c.source_column,
                                   "shows " + which + " (" + c.tag + "), which " + table_file + " lacks");
            }
            if (said->kind != c.tag) {
                throw ContentError(script.file, c.source_line, c.source_column,
                                   "shows " + which + " as a " + c.tag + " line, but " + table_file + ":" +
                                       std::to_string(said->row) + " gives a " + said->kind + " line");
            }
        }
    });
}

}  // namespace sortie
