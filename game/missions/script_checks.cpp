// Script cross-checks: every prefab a script's codes make (as the spawn data says) and every
// narration line it shows must be there, reported at the code that needs it.
#include "missions/script_checks.h"

#include <algorithm>
#include <map>

#include "engine/content_error.h"
#include "flight/spawn_codes.h"

namespace sortie {
namespace {

// A template rather than a std::function: the load checks walk all 2,800 codes of the campaign.
template <class Visit>
void for_each_code(const MissionScript& script, Visit&& visit) {
    auto step = [&](const Step& s) {
        for (const Code& c : script.codes_of(s.before)) visit(c);
        for (const Code& c : script.codes_of(s.after)) visit(c);
    };
    for (const Phase& p : script.phases) {
        for (const PhaseItem& item : p.items) {
            if (const auto* s = std::get_if<Step>(&item)) step(*s);
            else for (const Step& s : std::get<RepeatGroup>(item).steps) step(s);
        }
    }
}

// The prefabs a code's action makes: its own, and the clouds and plants that come with a tile.
std::vector<std::string> made_by(const SpawnTable& data, const SpawnAction& action) {
    std::vector<std::string> made{action.prefab};
    if (action.tile) made.insert(made.end(), data.clouds.begin(), data.clouds.end());
    if (action.plant) made.insert(made.end(), data.plants.begin(), data.plants.end());
    return made;
}

// What a code spawns, or null; END places the closing tiles: a ground tile (as g) or water (as W).
const SpawnAction* action_of(const MissionScript& script, const Code& c, const SpawnTable& spawns) {
    if (c.op == Code::Op::Spawn) return c.spawn.action;
    if (c.op == Code::Op::End) return script.closing == Terrain::Ground ? &spawns.bare_ground_tile() : &spawns.water_tile();
    return nullptr;
}

// The code as messages name it.
std::string code_word(const Code& c, const SpawnAction& action) {
    if (c.op == Code::Op::End) return "END";
    return action.counted ? action.code + "N" : action.code;
}

}  // namespace

std::vector<PrefabNeed> prefabs_needed(const MissionScript& script, const SpawnTable& spawns) {
    std::vector<PrefabNeed> needs;
    for_each_code(script, [&](const Code& c) {
        const SpawnAction* action = action_of(script, c, spawns);
        if (!action) return;
        const std::string code = code_word(c, *action);
        for (const std::string& prefab : made_by(spawns, *action)) needs.push_back({prefab, c.source_line, c.source_column, code});
    });
    return needs;
}

void check_prefabs_spawned(const MissionScript& script, const SpawnTable& spawns, const PrefabLibrary& library,
                           std::vector<const SpawnAction*>& met) {
    for_each_code(script, [&](const Code& c) {
        const SpawnAction* action = action_of(script, c, spawns);
        if (!action || std::find(met.begin(), met.end(), action) != met.end()) return;
        for (const std::string& prefab : made_by(spawns, *action)) {
            if (!library.find(prefab)) {
                throw ContentError(script.file, c.source_line, c.source_column,
                                   "no prefab '" + prefab + "' in " + library.path() + ", which " + code_word(c, *action) + " spawns");
            }
        }
        met.push_back(action);
    });
}

void check_narration_shown(const MissionScript& script, const Narration& table, const std::string& table_file) {
    // The message is made only for a fault: the load checks every line the campaign shows.
    auto check = [&](const Code& c, int line) {
        const NarrationLine* said = table.find(script.number, line);
        if (said && said->kind == c.tag) return;
        const std::string which = "line " + std::to_string(line) + " of mission " + std::to_string(script.number);
        if (!said) {
            throw ContentError(script.file, c.source_line, c.source_column,
                               "shows " + which + " (" + std::string(c.tag) + "), which " + table_file + " lacks");
        }
        throw ContentError(script.file, c.source_line, c.source_column,
                           "shows " + which + " as a " + std::string(c.tag) + " line, but " + table_file + ":" +
                               std::to_string(said->row) + " gives a " + said->kind + " line");
    };
    for_each_code(script, [&](const Code& c) {
        if (c.op != Code::Op::Narrate) return;
        if (c.cue < 0) return check(c, c.line);
        for (const auto& [rep, line] : script.cues[static_cast<std::size_t>(c.cue)].line_in) check(c, line);
    });
}

}  // namespace sortie
