// World: owns the scene tree, the clock and scheduler, the trace, the random generator and the
// physics of bodies. Game code is handed a World& and never sees a back end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_out.h"
#include "engine/body.h"
#include "engine/random.h"
#include "engine/task.h"
#include "engine/trace.h"
#include "engine/widgets.h"

namespace sortie {

class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Scheduler scheduler;      // the clock and every waiting routine
    Trace trace{clock_};      // effects on the world
    Random random;            // the game's one generator
    AudioOut* audio = nullptr;  // where sounds go; none: silent
    // Called when the screen changes size (a window resized, a phone turned).
    std::vector<std::function<void()>> on_screen_resized;

    Node& root() { return *root_; }
    const Node& root() const { return *root_; }

    // Advances the clock one tick, resuming the routines now due.
    void advance_clock() { clock_ = scheduler.now() + 1; scheduler.advance(); }

    // Makes a node of type T as the last child of `parent`.
    template <class T>
    T& create(Node& parent, std::string name) {
        auto node = std::make_unique<T>();
        T& ref = *node;
        adopt(std::move(node), parent, std::move(name));
        return ref;
    }

    // Removes a node and its whole subtree. Removing an already removed handle does nothing.
    void remove(Handle handle);

    // The node behind a handle, or nullptr when it has been removed.
    Node* get(Handle handle) const;
    template <class T>
    T* get_as(Handle handle) const { return dynamic_cast<T*>(get(handle)); }

    std::size_t node_count() const { return live_; }
    // Slots the node table has ever needed: it grows only when more nodes live at once than ever.
    std::size_t slot_count() const { return slots_.size(); }

    // Every node, depth first in tree order: what back ends draw and hit-test.
    // The callback must not add or remove nodes.
    template <class F>
    void visit(F&& f) { visit_from<Node>(*root_, f); }
    template <class F>
    void visit(F&& f) const { visit_from<const Node>(*root_, f); }

    // ---- physics ---------------------------------------------------------------------------

    // Moves `body` by `motion`, stopping at the first contact with a body solid to it. Returns
    // whether there was a contact (also when it already touched one before moving).
    bool test_move(Body& body, Vec2 motion) {
        if (body.can_touch()) return move_to_contact(body, motion);
        body.position += motion;
        return false;
    }

    // Moves `body` by velocity × dt, sliding along the surfaces it meets; returns the velocity
    // left after the slide. `up` is the floor direction.
    Vec2 slide_move(Body& body, Vec2 velocity, Vec2 up, double dt) {
        (void)up;  // boxes carry no slopes, so the floor direction changes nothing about the slide
        const Vec2 motion = velocity * dt;
        if (body.can_touch()) return slide_along_contacts(body, velocity, motion);
        // Nothing can stop it: the whole motion, as a free sweep would give it.
        if (motion.x != 0 || motion.y != 0) body.position += motion;
        return velocity;
    }

    // Moves every rigid body by its velocity for one tick, and counts down the time until those
    // that join their layers later do. A body's mode and its later layers are read at the first
    // step after it joins the world: set them when making it.
    void step_rigid_bodies(double dt);

    // Advances every sprite's animation clock and every camera by one tick.
    void step_presentation(double dt);

private:
    struct Slot {
        std::unique_ptr<Node> node;
        std::uint32_t generation = 1;
    };

    void adopt(std::unique_ptr<Node> node, Node& parent, std::string name);
    void release(Node& node);

    template <class N, class F>
    static void visit_from(N& node, F& f) {
        f(node);
        for (Node* child : node.children) visit_from<N>(*child, f);
    }

    // Earliest fraction of `motion` at which `body` would touch a solid body, with the contact
    // normal; 1 and no normal when the way is free.
    struct Contact {
        double fraction = 1;
        Vec2 normal;
        bool hit = false;
    };
    Contact sweep(const Body& body, Vec2 motion) const;
    // test_move and slide_move for a body that can touch others.
    bool move_to_contact(Body& body, Vec2 motion);
    Vec2 slide_along_contacts(Body& body, Vec2 velocity, Vec2 motion);

    Tick clock_ = 0;                 // mirrors scheduler.now() for the trace
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<Body*> bodies_;      // every live body, for physics queries
    // What step_rigid_bodies walks, in the order of bodies_, gathered again at the first step
    // after a body joins or leaves: the rigid bodies, and those of them that join layers later.
    std::vector<Body*> rigid_;
    std::vector<Body*> joining_;
    bool rigid_stale_ = false;
    std::vector<Sprite*> sprites_;   // every live sprite, whose animation clocks run each tick
    std::vector<Camera*> cameras_;   // every live camera
    std::size_t live_ = 0;
    Node* root_ = nullptr;
};

}  // namespace sortie
