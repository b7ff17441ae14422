// PrefabLibrary: the stored object templates that spawn operations instantiate (prefabs.json).
#pragma once

#include <map>
#include <string>

#include "engine/body.h"
#include "engine/json_places.h"

namespace sortie {

class World;

struct PrefabDef {
    std::string name;
    std::string sprite;      // sprite library name
    std::string anim;        // animation played from creation
    Vec2 sprite_offset;      // where the picture's centre stands relative to the body
    Box box;                 // collision shape
    bool solid = false;      // on the solid layers its instantiation names
    double solid_after = 0;  // seconds from creation before it is (a shell bursting)
    int layer = 0;           // draw layer
    Vec2 velocity;           // initial velocity before the spawn sets its own
    TextPlace sprite_at;     // where prefabs.json names the sprite, and the animation
    TextPlace anim_at;
};

class PrefabLibrary {
public:
    // Reads `path` (prefabs.json); throws ContentError at the fault's place.
    static PrefabLibrary load(const std::string& path);

    const PrefabDef* find(const std::string& name) const;
    const std::map<std::string, PrefabDef>& all() const { return prefabs_; }
    std::size_t size() const { return prefabs_.size(); }
    // The player's aircraft is no prefab, but its collision box is kept with theirs.
    const Box& aircraft_box() const { return aircraft_box_; }
    const std::string& path() const { return path_; }

private:
    std::map<std::string, PrefabDef> prefabs_;
    Box aircraft_box_{{4, 4}, {50, 14}};
    std::string path_;
};

// Makes a rigid body from `def` as a child of `parent`, with its sprite playing. A solid prefab's
// body goes on `solid_layers` (at once, or after its solid_after).
Body& instantiate(World& world, Node& parent, const PrefabDef& def, std::uint32_t solid_layers);

}  // namespace sortie
