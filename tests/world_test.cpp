// The node table: handles go stale when their node is removed, subtrees go with their root.
#include <gtest/gtest.h>

#include "engine/world.h"

namespace sortie {
namespace {

// These tests check that nodes are reached through handles that outlive them, that positions add
// up from parent to child, and that a camera follows the node it hangs from. Each builds its own
// World and hangs its nodes below the root. The camera tests move the carrier, call follow to
// bring the view up to date, and only then read it.
TEST(World, RemovedHandlesResolveToNothingEvenWhenTheirSlotIsReused) {
    World world;
    Body& parent = world.create<Body>(world.root(), "parent");
    Sprite& child = world.create<Sprite>(parent, "child");
    // Copied before the removal, so that nothing is read through parent or child afterwards.
    const Handle p = parent.handle, c = child.handle;
    const std::size_t before = world.node_count();

    world.remove(p);
    EXPECT_EQ(world.get(p), nullptr);
    EXPECT_EQ(world.get(c), nullptr) << "children go with their parent";
    EXPECT_EQ(world.node_count(), before - 2);

    Node& reused = world.create<Node>(world.root(), "new");
    EXPECT_EQ(world.get(p), nullptr) << "a new node in the old slot must not answer the old handle";
    EXPECT_EQ(world.get(reused.handle), &reused);
    world.remove(p);  // a second removal does nothing
    // The stale handle must not take away the newer node, even if that node sits in the same slot.
    EXPECT_EQ(world.get(reused.handle), &reused);
}

TEST(World, ChildrenAreDrawnRelativeToTheirParent) {
    World world;
    Node& parent = world.create<Node>(world.root(), "parent");
    parent.position = {100, 200};
    Node& child = world.create<Node>(parent, "child");
    child.position = {-50, -200};
    EXPECT_EQ(child.global_position(), (Vec2{50, 0}));
    child.set_global_position({0, 0});
    // The setter works back through the parent: 0 - 100 and 0 - 200.
    EXPECT_EQ(child.position, (Vec2{-100, -200}));
}

TEST(Camera, JumpsWithoutSmoothingAndGlidesWithIt) {
    World world;
    Node& carrier = world.create<Node>(world.root(), "carrier");
    Camera& camera = world.create<Camera>(carrier, "camera");
    camera.smoothing = false;
    carrier.position = {600, 0};
    camera.follow(1.0 / 60);
    EXPECT_EQ(camera.view, (Vec2{600, 0}));

    camera.smoothing = true;
    carrier.position = {0, 0};
    camera.follow(1.0 / 60);
    // One step must neither stay at 600 nor jump to 0.
    EXPECT_GT(camera.view.x, 0);
    EXPECT_LT(camera.view.x, 600);
    // Ten seconds of steps; the exact comparison after them requires the glide to land on its
    // goal, not just come near it.
    for (int i = 0; i < 600; ++i) camera.follow(1.0 / 60);
    EXPECT_EQ(camera.view, (Vec2{0, 0})) << "the glide arrives";
}

TEST(Camera, NeverShowsBelowItsBottomLimitAndCarriesItsChildrenWithTheView) {
    World world;
    Node& carrier = world.create<Node>(world.root(), "carrier");
    Camera& camera = world.create<Camera>(carrier, "camera");
    Label& gauge = world.create<Label>(camera, "gauge");
    gauge.position = {0, -600};
    camera.smoothing = false;
    camera.offset = {120, 150};
    camera.half_view = {360, 640};
    camera.limit_bottom = 2580;
    // The view's centre can go no lower than 2580 - 640 = 1940. A carrier at 500 gives 500 + 150 =
    // 650, one at 1790 just reaches 1940, and one at 2400 would give 2550 and is held.
    for (auto [y, view_y] : {std::pair{500.0, 650.0}, {1790.0, 1940.0}, {2400.0, 1940.0}}) {
        carrier.position = {240, y};
        camera.follow(1.0 / 60);
        EXPECT_EQ(camera.view, (Vec2{360, view_y})) << "carrier at " << y;
        // The gauge hangs from the view, not from the carrier, so it stops at 1340 when the limit
        // holds the view.
        EXPECT_EQ(gauge.global_position(), (Vec2{360, view_y - 600}));
    }
}

}  // namespace
}  // namespace sortie
