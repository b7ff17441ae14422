// The two kinematic moves and rigid bodies, on boxes placed by hand.
#include <gtest/gtest.h>

#include "engine/prefab_library.h"
#include "engine/world.h"

namespace sortie {
namespace {

// A layer bit of the test's own: the engine gives its bits no meaning of its own.
constexpr std::uint32_t kSolid = 1u << 2;

struct Scene {
    World world;
    Body& mover = box_at({0, 0}, {10, 10}, 0, kSolid);

    Body& box_at(Vec2 at, Vec2 half, std::uint32_t layers, std::uint32_t mask = 0) {
        Body& b = world.create<Body>(world.root(), "box");
        b.position = at;
        b.box.half = half;
        b.layers = layers;
        b.mask = mask;
        return b;
    }
};

TEST(TestMove, StopsAtTheFirstContactAndReportsIt) {
    Scene s;
    s.box_at({100, 0}, {10, 10}, kSolid);
    EXPECT_TRUE(s.world.test_move(s.mover, {200, 0}));
    EXPECT_NEAR(s.mover.position.x, 80, 1e-3);
    EXPECT_EQ(s.mover.position.y, 0);
}

TEST(TestMove, FreeWayMovesAllTheWayWithoutContact) {
    Scene s;
    s.box_at({100, 40}, {10, 10}, kSolid);  // 20 px below the mover's path
    EXPECT_FALSE(s.world.test_move(s.mover, {200, 0}));
    EXPECT_EQ(s.mover.position.x, 200);
}

TEST(TestMove, IgnoresBodiesThatAreNotSolidToTheMover) {
    Scene s;
    s.box_at({100, 0}, {10, 10}, 0);
    EXPECT_FALSE(s.world.test_move(s.mover, {200, 0}));
}

TEST(TestMove, AnOverlapBeforeMovingIsAContactAtOnce) {
    Scene s;
    s.box_at({5, 5}, {10, 10}, kSolid);
    EXPECT_TRUE(s.world.test_move(s.mover, {0, 1}));
    EXPECT_EQ(s.mover.position, (Vec2{0, 0}));
}

TEST(SlideMove, SlidesAlongAFloorAndLosesOnlyTheVelocityIntoIt) {
    Scene s;
    s.box_at({0, 30}, {1000, 10}, kSolid);  // floor whose top is at y 20
    const Vec2 left = s.world.slide_move(s.mover, {60, 1200}, {0, -1}, 1.0 / 60);
    EXPECT_NEAR(s.mover.position.y, 10, 1e-3) << "stops on the floor";
    EXPECT_NEAR(s.mover.position.x, 1, 1e-3) << "keeps its sideways motion";
    EXPECT_EQ(left.y, 0);
    EXPECT_EQ(left.x, 60);
}

TEST(SlideMove, InTheOpenMovesByVelocityTimesDtAndKeepsIt) {
    Scene s;
    const Vec2 left = s.world.slide_move(s.mover, {0, 155}, {0, -1}, 1.0 / 60);
    EXPECT_NEAR(s.mover.position.y, 155.0 / 60, 1e-12);
    EXPECT_EQ(left, (Vec2{0, 155}));
}

TEST(RigidBody, KeepsItsLinearVelocity) {
    World world;
    PrefabDef def;
    def.name = "Rock";
    def.sprite = "rock";
    def.anim = "idle";
    def.box = Box{{0, 0}, {5, 5}};
    def.solid = true;
    Body& rock = instantiate(world, world.root(), def, kSolid);
    rock.velocity = {-300, 0};
    for (int i = 0; i < 60; ++i) world.step_rigid_bodies(1.0 / 60);
    EXPECT_NEAR(rock.position.x, -300, 1e-9);
    EXPECT_EQ(rock.layers, kSolid);
}

TEST(RigidBody, CanBecomeSolidOnlyAfterAWhile) {
    World world;
    PrefabDef def;
    def.name = "Shell";
    def.box = Box{{0, 0}, {5, 5}};
    def.solid = true;
    def.solid_after = 0.3;
    Body& shell = instantiate(world, world.root(), def, kSolid);
    EXPECT_EQ(shell.layers, 0u) << "harmless while it flashes";
    for (int i = 0; i < 17; ++i) world.step_rigid_bodies(1.0 / 60);
    EXPECT_EQ(shell.layers, 0u);
    world.step_rigid_bodies(1.0 / 60);
    EXPECT_EQ(shell.layers, kSolid) << "solid from the eighteenth tick, 0.3 s on";
}

// Bodies come and go between ticks while others fly on: each step moves exactly the rigid bodies
// alive at that moment, and counts down only their own time to turn solid.
TEST(RigidBody, BodiesMadeOrRemovedBetweenStepsJoinOrLeaveTheNextStep) {
    World world;
    PrefabDef def;
    def.name = "Shell";
    def.box = Box{{0, 0}, {5, 5}};
    def.solid = true;
    def.solid_after = 0.05;  // three ticks
    Body& first = instantiate(world, world.root(), def, kSolid);
    first.velocity = {-60, 0};
    Body& kinematic = world.create<Body>(world.root(), "kinematic");
    kinematic.velocity = {60, 0};  // moved only by its owner

    world.step_rigid_bodies(1.0 / 60);
    Body& second = instantiate(world, world.root(), def, kSolid);
    second.velocity = {0, 60};
    world.step_rigid_bodies(1.0 / 60);
    world.remove(first.handle);
    world.step_rigid_bodies(1.0 / 60);  // must not reach the removed body (the sanitizer build sees it)
    Body& third = instantiate(world, world.root(), def, kSolid);
    third.velocity = {60, 0};
    for (int i = 0; i < 2; ++i) world.step_rigid_bodies(1.0 / 60);

    EXPECT_EQ(kinematic.position, (Vec2{0, 0}));
    EXPECT_NEAR(second.position.y, 4, 1e-9) << "made after the first step, stepped by the next four";
    EXPECT_NEAR(third.position.x, 2, 1e-9) << "made after a removal, stepped by the next two";
    EXPECT_EQ(second.layers, kSolid) << "its own three ticks are up";
    EXPECT_EQ(third.layers, 0u) << "one tick short of turning solid";
    world.step_rigid_bodies(1.0 / 60);
    EXPECT_EQ(third.layers, kSolid);
}

}  // namespace
}  // namespace sortie
