// Spawns: the spawn operations. Everything that scrolls past the aircraft is made ahead of it,
// set moving left at the spawn speed of that moment, and removed after its lifetime, as the
// spawn data (flight/spawn_table.h) says for its kind.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/prefab_library.h"
#include "engine/task.h"
#include "engine/task_scope.h"
#include "engine/world.h"
#include "flight/bomber.h"
#include "flight/collision_layers.h"
#include "flight/spawn_codes.h"
#include "flight/spawn_table.h"

namespace sortie {

class Spawns {
public:
    // `speed` is read at each object's creation; `prefabs` are those the start button loaded.
    Spawns(World& world, const SpawnTable& table, const double& speed, const std::map<std::string, const PrefabDef*>& prefabs)
        : table(table), world_(world), speed_(speed), prefabs_(prefabs) {}
    Spawns(const Spawns&) = delete;
    Spawns& operator=(const Spawns&) = delete;

    const SpawnTable& table;
    // Missiles and shells are drawn around it, and terrain restarts its sounds; set once the
    // scene is built, before any flight.
    Bomber* aircraft = nullptr;
    // New objects are drawn only right of this world x: what flies past is not drawn over the
    // menus as it drifts on (during a flight the menus are away and it is drawn everywhere).
    // The shell sets it to where its flight's view begins.
    double clip_left = -1e300;

    // A mission-script code, as many times as it says.
    void run(const SpawnCode& code);
    // A terrain code's tile at `place`, with its cloud (and its plant, and the sound restart).
    void make(const SpawnAction& terrain, Vec2 place);
    // A tile of `prefab` at `place`, after its cloud.
    void create_tile(const std::string& prefab, Vec2 place);
    // One object of `prefab` made from `base`, its kind's place (drawn where the kind says).
    void create(const std::string& prefab);
    void create(const std::string& prefab, Vec2 base);
    void create_cloud();   // one cloud, drawn
    void create_flora();   // a plant, drawn, or none

    // The place of each kind of object, before any draw.
    Vec2 base_of(SpawnPlace place) const;

private:
    // Makes one object of `kind` at `place`, and removes it after its lifetime.
    Task spawn(const SpawnKind& kind, Vec2 place);
    Vec2 place_of(const SpawnKind& kind, Vec2 base);

    World& world_;
    const double& speed_;
    const std::map<std::string, const PrefabDef*>& prefabs_;
    std::uint64_t next_spawn_id_ = 1;

public:
    // The spawned objects' lifetimes: they end with the spawns.
    TaskScope routines;
};

}  // namespace sortie
