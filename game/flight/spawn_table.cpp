// The spawn data the game ships: places, bands, lifetimes, the draws and the script codes.
#include "flight/spawn_table.h"

namespace sortie {
namespace {

constexpr double kTileLife = 5;     // ground and sea tiles
constexpr double kObjectLife = 6;   // targets, ships, clouds and plants
constexpr double kMissileLife = 5;
constexpr double kShellLife = 0.5;  // a flak shell, from its warning to its burst's end

SpawnTable shipped() {
    SpawnTable t;
    t.ground_place = {1000, 2500};
    t.water_place = {1000, 2500};
    t.cloud_place = {1000, 300};
    t.missile_place = {1000, 150};
    t.cloud_top = 300;
    t.cloud_bottom = 1500;
    t.missile_band = {.until = 1000, .around = 500, .above_low = 500, .lowest = 2100};
    t.shell_ahead = 100;
    t.shell_band = {.until = 1800, .around = 400, .above_low = 300, .lowest = 2400};
    t.clouds = {"Cloud1", "Cloud2", "Cloud3", "Cloud4"};
    t.plants = {"Bush", "Deadtree1", "Deadtree2", "Deadtree3", "Greentree1", "Greentree2"};
    t.plant_draw = 20;  // most ground has no plant

    using P = SpawnPlace;
    auto stands = [](const char* prefab, P place, bool target) { return SpawnKind{prefab, place, kObjectLife, true, target}; };
    t.kinds = {
        {"Missile", P::Missile, kMissileLife},
        {"Ground", P::Ground, kTileLife},
        {"Water", P::Water, kTileLife},
        {"Cloud1", P::Cloud, kObjectLife},
        {"Cloud2", P::Cloud, kObjectLife},
        {"Cloud3", P::Cloud, kObjectLife},
        {"Cloud4", P::Cloud, kObjectLife},
        stands("Greentree1", P::Ground, false),
        stands("Greentree2", P::Ground, false),
        stands("Bush", P::Ground, false),
        stands("Tankteam", P::Ground, true),
        stands("Destroyer", P::Water, true),
        stands("Deadtree1", P::Ground, false),
        stands("Deadtree2", P::Ground, false),
        stands("Deadtree3", P::Ground, false),
        stands("Tankteam2", P::Ground, true),
        {"AckAckShell", P::Shell, kShellLife},
        stands("Artillery", P::Ground, true),
        stands("BuildingwithFlag", P::Ground, true),
        stands("TrackedAAGun", P::Ground, true),
        stands("Gunboat", P::Water, true),
        stands("House", P::Ground, true),
        stands("Bunker", P::Ground, true),
    };

    t.codes = {
        {.code = "G", .prefab = "Ground", .tile = true, .plant = true, .restarts_sounds = true},
        {.code = "g", .prefab = "Ground", .tile = true},
        // The sound restart that sets W apart from a bare tile happens at every mission step anyway.
        {.code = "W", .prefab = "Water", .tile = true, .restarts_sounds = true},
        {.code = "TK", .prefab = "Tankteam"},
        {.code = "TK2", .prefab = "Tankteam2"},
        {.code = "ART", .prefab = "Artillery"},
        {.code = "BF", .prefab = "BuildingwithFlag"},
        {.code = "HO", .prefab = "House"},
        {.code = "BU", .prefab = "Bunker"},
        {.code = "AA", .prefab = "TrackedAAGun"},
        {.code = "DE", .prefab = "Destroyer"},
        {.code = "GB", .prefab = "Gunboat"},
        {.code = "m", .prefab = "Missile", .counted = true},
        {.code = "a", .prefab = "AckAckShell", .counted = true},
    };
    return t;
}

}  // namespace

const SpawnKind* SpawnTable::kind(const std::string& prefab) const {
    for (const SpawnKind& k : kinds) {
        if (k.prefab == prefab) return &k;
    }
    return nullptr;
}

std::vector<std::string> SpawnTable::prefabs() const {
    std::vector<std::string> out;
    for (const SpawnKind& k : kinds) out.push_back(k.prefab);
    return out;
}

const SpawnTable& spawn_table() {
    static const SpawnTable table = shipped();
    return table;
}

}  // namespace sortie
