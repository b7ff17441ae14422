// Node: one object of the scene tree, and the handle that refers to it safely.
//
// The World owns every node; a node's parent and children are plain pointers into that tree.
// Code that may outlive a node (a spawned object's lifetime routine) holds a Handle instead,
// whose generation check turns a stale reference into nullptr.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vec2.h"

namespace sortie {

class World;

struct Handle {
    std::uint32_t index = ~0u;     // slot in the World's node table
    std::uint32_t generation = 0;  // must match the slot's generation to be valid
    friend bool operator==(Handle, Handle) = default;
};

enum class NodeKind { Plain, Sprite, Rect, Label, Button, Switch, ProgressBar, Camera, Audio, Body };

class Node {
public:
    virtual ~Node() = default;
    virtual NodeKind kind() const { return NodeKind::Plain; }

    std::string name;         // for messages and lookups
    std::string trace_name;   // the name this node has in trace events; empty: not traced
    Vec2 position;            // relative to the parent
    bool visible = true;      // hidden nodes and their subtrees are neither drawn nor hit
    int layer = 0;            // draw order: higher layers in front, then tree order
    // Drawn at its own size whatever the camera's zoom, its children at their offsets in screen
    // pixels, and kept within the screen: cards and words that must stay readable.
    bool keeps_size = false;
    Node* parent = nullptr;   // the root has none
    std::vector<Node*> children;
    Handle handle;            // this node's own handle
    World* world = nullptr;   // the world that owns it

    Vec2 global_position() const { return parent ? parent->global_position() + position : position; }
    void set_global_position(Vec2 p) { position = parent ? p - parent->global_position() : p; }

    // Moves the node where game code wants it (a menu place, a release height) and records the
    // move in the trace; bodies moving under physics do not come through here.
    void move_to(Vec2 global);

    // True when this node and every ancestor is visible.
    bool visible_in_tree() const { return visible && (!parent || parent->visible_in_tree()); }
};

}  // namespace sortie
