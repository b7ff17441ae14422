// The spawn data: every kind of object the spawn operations make (its prefab, where it is made,
// how long it lives), the bands in which missiles and shells are drawn around the aircraft, the
// draws of clouds and plants, and the mission-script codes with what each one makes. It is read
// from assets/spawns.json at start-up and handed to the game; adding an object to the game is a
// prefab in prefabs.json and a row there.
#pragma once

#include <string>
#include <vector>

#include "engine/prefab_library.h"
#include "engine/vec2.h"

namespace sortie {

// Where a kind of object is made.
enum class SpawnPlace {
    Ground,   // the ground place: tiles, targets and plants
    Water,    // the sea place: water tiles and ships
    Cloud,    // the cloud place, at a drawn height
    Missile,  // the missile place, at a height drawn around the aircraft's
    Shell,    // ahead of the aircraft, at a height drawn around its own
};

struct SpawnKind {
    std::string prefab;
    SpawnPlace place = SpawnPlace::Ground;
    double lifetime = 0;      // seconds in the world before it is removed
    bool stands = false;      // on the ground or the sea: its vertical velocity is set to 0
    bool target = false;      // the bombs are dropped on it, and a burst draws it damaged
    bool hazard = false;      // sent at the aircraft to bring it down, as against what it flies over
};

// A height drawn around the aircraft's `y`: from y - around to y + around while y is above
// `until`; lower down, from y - above_low to `lowest`.
struct HeightBand {
    double until = 0, around = 0, above_low = 0, lowest = 0;
    double low(double y) const { return y < until ? y - around : y - above_low; }
    double high(double y) const { return y < until ? y + around : lowest; }
};

// What one mission-script code makes.
struct SpawnAction {
    std::string code;              // as scripts write it; a counted code is followed by its count (m3)
    std::string prefab;            // the object made (the tile, for a terrain code)
    bool counted = false;          // written with a count of 1 to 99
    bool tile = false;             // a terrain tile, which comes with a cloud
    bool plant = false;            // a tile that may come with a plant, drawn first
    bool restarts_sounds = false;  // the wind and engine restart after it
};

struct SpawnTable {
    // Reads `path` (spawns.json) and checks it, its codes against `prefabs` too; throws
    // ContentError naming the file, the row and the fault.
    static SpawnTable load(const std::string& path, const PrefabLibrary& prefabs);

    Vec2 ground_place;             // tiles, land targets and plants
    Vec2 water_place;              // water tiles and ships
    Vec2 cloud_place;              // clouds; y is drawn for each
    Vec2 missile_place;            // base place of missiles; a drawn offset is added to its y
    double cloud_top = 0, cloud_bottom = 0;  // the band of heights clouds are drawn in
    HeightBand missile_band;       // the offset added to the missile place's y
    double shell_ahead = 0;        // a shell bursts this far ahead of the aircraft...
    HeightBand shell_band;         // ...at a height drawn in this band
    // One cloud is drawn for every tile, from a whole number 1 to clouds.size() (halves up);
    std::vector<std::string> clouds;
    // a plant, or none, for every ground tile from 1 to plant_draw: the n-th plant for n.
    std::vector<std::string> plants;
    int plant_draw = 0;
    std::vector<SpawnKind> kinds;
    std::vector<SpawnAction> codes;

    const SpawnKind* kind(const std::string& prefab) const;
    // The first kind made at the shell place (the flak), or null.
    const SpawnKind* shell() const;
    // The prefabs the spawn operations instantiate, in the table's order.
    std::vector<std::string> prefabs() const;

    // The tile codes the game's own routines make, found once when the table is read: the
    // survival run's ground, G (it may come with a plant); a mission's closing ground, g (bare);
    // and its closing water, W.
    const SpawnAction& ground_tile() const { return codes[ground_tile_]; }
    const SpawnAction& bare_ground_tile() const { return codes[bare_ground_tile_]; }
    const SpawnAction& water_tile() const { return codes[water_tile_]; }

private:
    // Places in `codes`, so that a copy of the table finds its own.
    std::size_t ground_tile_ = 0, bare_ground_tile_ = 0, water_tile_ = 0;
};

}  // namespace sortie
