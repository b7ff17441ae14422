// World: the node table with generation-checked handles, and axis-aligned box physics.
#include "engine/world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace sortie {

// Keeps the nodes in slots reached by index and generation, and moves boxes against one another.
// adopt and release hold the table, the tree links and the per-kind lists in step; those lists
// keep bare pointers, so a node must leave them before it is destroyed. Both move_to_contact and
// slide_along_contacts ask sweep for the earliest contact along a motion: the first stops there,
// the second goes on along the surface. step_rigid_bodies adds velocity without a sweep, so rigid
// bodies are not stopped by what they meet.
World::World() {
    auto root = std::make_unique<Node>();
    root_ = root.get();
    // The root takes slot 0 and keeps it: remove refuses the root, so index 0 never reaches free_.
    slots_.push_back(Slot{});
    root_->handle = Handle{0, slots_[0].generation};
    root_->world = this;
    root_->name = "root";
    slots_[0].node = std::move(root);
    live_ = 1;
}

World::~World() {
    // Routines may hold references to nodes; they go first, then the tree.
    scheduler.clear();
}

void World::adopt(std::unique_ptr<Node> node, Node& parent, std::string name) {
    assert(parent.world == this && "a node's parent must belong to the same world");
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    // Taken only after the push_back above, which may reallocate slots_ and would leave an earlier
    // reference dangling.
    Slot& slot = slots_[index];
    node->handle = Handle{index, slot.generation};
    node->world = this;
    node->name = std::move(name);
    node->parent = &parent;
    parent.children.push_back(node.get());
    switch (node->kind()) {
    case NodeKind::Body:
        // The list order matters: sweep keeps the earlier body when two contacts tie.
        bodies_.push_back(static_cast<Body*>(node.get()));
        rigid_stale_ = true;
        break;
    case NodeKind::Sprite: sprites_.push_back(static_cast<Sprite*>(node.get())); break;
    case NodeKind::Camera: cameras_.push_back(static_cast<Camera*>(node.get())); break;
    default: break;
    }
    slot.node = std::move(node);
    ++live_;
}

// A reused slot has a higher generation than the handles of its former node. Once the node behind
// {3, 1} is removed, slot 3 is at generation 2, so {3, 1} yields nullptr even after a new node
// moves in.
Node* World::get(Handle handle) const {
    if (handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.node.get() : nullptr;
}

void World::remove(Handle handle) {
    Node* node = get(handle);
    if (!node || node == root_) return;
    // Only the top of the subtree is unlinked from its parent. release leaves children lists
    // alone, because it is iterating over them as it recurses.
    auto& siblings = node->parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), node));
    release(*node);
}

void World::release(Node& node) {
    // Children go first, since destroying this node also destroys the list being walked.
    for (Node* child : node.children) release(*child);
    auto forget = [](auto& list, auto* item) { list.erase(std::find(list.begin(), list.end(), item)); };
    switch (node.kind()) {
    case NodeKind::Body:
        forget(bodies_, static_cast<Body*>(&node));
        // rigid_ and joining_ may still point at this body; the flag has them rebuilt before
        // step_rigid_bodies reads them again.
        rigid_stale_ = true;
        break;
    case NodeKind::Sprite: forget(sprites_, static_cast<Sprite*>(&node)); break;
    case NodeKind::Camera: forget(cameras_, static_cast<Camera*>(&node)); break;
    default: break;
    }
    Slot& slot = slots_[node.handle.index];
    ++slot.generation;
    free_.push_back(node.handle.index);
    --live_;
    slot.node.reset();  // destroys `node`; nothing below may touch it
}

// ---- physics ---------------------------------------------------------------------------------

namespace {

// Subtracted from a contact's fraction, so the gap scales with the motion: a move of 100 pixels
// stops 0.0001 pixels short.
constexpr double kSkin = 1e-6;  // how far short of a contact a move stops, so it stays apart

struct Aabb {
    Vec2 min, max;
};

Aabb bounds(const Body& b) {
    const Vec2 c = b.global_position() + b.box.centre;
    return {c - b.box.half, c + b.box.half};
}

bool has_shape(const Body& b) { return b.box.half.x > 0 && b.box.half.y > 0; }

// Strict comparisons: boxes that merely share an edge do not overlap.
bool overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

World::Contact World::sweep(const Body& body, Vec2 motion) const {
    Contact best;
    if (!body.can_touch()) return best;
    const Aabb a = bounds(body);
    for (const Body* other : bodies_) {
        // The test is one-way: the other body's layers against this body's mask. The other's own
        // mask plays no part.
        if (other == &body || !(other->layers & body.mask) || !has_shape(*other)) continue;
        if (!other->visible_in_tree()) continue;
        const Aabb b = bounds(*other);
        if (overlaps(a, b)) {
            // Already touching: a contact at once. The normal pushes out along the shallower axis.
            const double px = std::min(a.max.x - b.min.x, b.max.x - a.min.x);
            // With a spanning x 0..10 and b 8..20, px is min(2, 20) = 2. If py is 5, the normal is
            // (-1, 0), as a's centre lies to the left. A tie goes to the vertical axis.
            const double py = std::min(a.max.y - b.min.y, b.max.y - a.min.y);
            Vec2 n = px < py ? Vec2{a.min.x + a.max.x < b.min.x + b.max.x ? -1.0 : 1.0, 0}
                             : Vec2{0, a.min.y + a.max.y < b.min.y + b.max.y ? -1.0 : 1.0};
            return Contact{0, n, true};
        }
        // Slab test of the swept box against the other box.
        double enter = -std::numeric_limits<double>::infinity();
        // An axis without motion leaves both limits as they are. With no motion at all, enter
        // stays at minus infinity and the body is skipped below.
        double leave = std::numeric_limits<double>::infinity();
        Vec2 normal;
        bool misses = false;
        for (int axis = 0; axis < 2; ++axis) {
            const double d = axis == 0 ? motion.x : motion.y;
            const double amin = axis == 0 ? a.min.x : a.min.y, amax = axis == 0 ? a.max.x : a.max.y;
            const double bmin = axis == 0 ? b.min.x : b.min.y, bmax = axis == 0 ? b.max.x : b.max.y;
            if (d == 0) {
                if (amax <= bmin || amin >= bmax) misses = true;
                continue;
            }
            // t0 and t1 are the fractions of the motion at which the boxes start and stop
            // overlapping on this axis. If a spans 0..10, b 30..40 and d is 40, they are 0.5 and
            // 1. The boxes meet once the last axis has entered, hence the largest t0 and the
            // smallest t1.
            double t0 = d > 0 ? (bmin - amax) / d : (bmax - amin) / d;
            double t1 = d > 0 ? (bmax - amin) / d : (bmin - amax) / d;
            if (t0 > enter) {
                enter = t0;
                normal = axis == 0 ? Vec2{d > 0 ? -1.0 : 1.0, 0} : Vec2{0, d > 0 ? -1.0 : 1.0};
            }
            leave = std::min(leave, t1);
        }
        // A negative enter means the other box lies behind the motion. An enter of exactly 1 ends
        // flush with it, which is no contact.
        if (misses || enter > leave || enter < 0 || enter >= 1) continue;
        if (enter < best.fraction) best = Contact{enter, normal, true};
    }
    return best;
}

bool World::move_to_contact(Body& body, Vec2 motion) {
    const Contact c = sweep(body, motion);
    // The clamp keeps a contact at fraction 0 from pushing the body backwards by the skin.
    const double travel = c.hit ? std::max(0.0, c.fraction - kSkin) : 1.0;
    body.position += motion * travel;
    return c.hit;
}

Vec2 World::slide_along_contacts(Body& body, Vec2 velocity, Vec2 motion) {
    // Each round spends the motion up to one contact; whatever is left after four is dropped,
    // which bounds the work in a corner.
    for (int i = 0; i < 4 && (motion.x != 0 || motion.y != 0); ++i) {
        const Contact c = sweep(body, motion);
        if (!c.hit) {
            body.position += motion;
            break;
        }
        body.position += motion * std::max(0.0, c.fraction - kSkin);
        // Keep what runs along the surface, drop what runs into it.
        const Vec2 rest = motion * (1 - c.fraction);
        // For a motion of (3, 4) that meets a floor with normal (0, -1) halfway, rest is (1.5, 2)
        // and its dot product is -2, which leaves (1.5, 0).
        motion = rest - c.normal * dot(rest, c.normal);
        if (dot(velocity, c.normal) < 0) velocity = velocity - c.normal * dot(velocity, c.normal);
    }
    return velocity;
}

void World::step_rigid_bodies(double dt) {
    if (rigid_stale_) {
        rigid_.clear();
        joining_.clear();
        for (Body* b : bodies_) {
            if (b->mode != BodyMode::Rigid) continue;
            rigid_.push_back(b);
            if (b->layers_later) joining_.push_back(b);
        }
        rigid_stale_ = false;
    }
    // Each body's motion and countdown touch only that body, so the two passes give what one
    // pass over every body would.
    for (Body* b : rigid_) b->position += b->velocity * dt;
    for (Body* b : joining_) {
        // A body stays in joining_ after it has joined; its zeroed layers_later then stops the
        // countdown. The tolerance absorbs rounding from repeated subtraction, which could
        // otherwise delay the join by a tick.
        if (b->layers_later && (b->solid_in -= dt) <= 1e-9) {
            b->layers |= b->layers_later;
            b->layers_later = 0;
        }
    }
}

void World::step_presentation(double dt) {
    for (Sprite* s : sprites_) s->anim_time += dt;
    for (Camera* c : cameras_) c->follow(dt);
}

}  // namespace sortie
