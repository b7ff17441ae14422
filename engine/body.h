// Body: a node with an axis-aligned collision box that takes part in physics.
//
// Kinematic bodies move only when their owner calls World::test_move or World::slide_move.
// Rigid bodies keep the linear velocity they were given and are moved by the World every tick.
#pragma once

#include <cstdint>

#include "engine/node.h"

namespace sortie {

struct Box {
    Vec2 centre;   // relative to the body's position
    Vec2 half;     // half width and half height; zero: no collision shape
};

// Set when the body is made (the World reads it at the next step, not at every step).
enum class BodyMode { Kinematic, Rigid };

class Body : public Node {
public:
    NodeKind kind() const override { return NodeKind::Body; }
    BodyMode mode = BodyMode::Kinematic;
    Vec2 velocity;               // pixels per second
    Box box;                     // collision shape
    std::uint32_t layers = 0;    // collision layers this body is on
    std::uint32_t mask = 0;      // layers that are solid to this body
    // A rigid body can start harmless and join its layers later (a shell before it bursts):
    std::uint32_t layers_later = 0;   // the layers it joins
    double solid_in = 0;              // seconds until it does

    // False for a body without a shape or to which nothing is solid: it moves freely through
    // everything, and the physics moves it without a sweep.
    bool can_touch() const { return box.half.x > 0 && box.half.y > 0 && mask != 0; }
};

}  // namespace sortie
