// Spawn operations: everything that scrolls past the aircraft is made ahead of it at x 1000,
// set moving left at the spawn speed of that moment, and removed after its fixed lifetime.
#include <cassert>
#include <cmath>

#include "flight/spawn_lifetimes.h"
#include "shell/main2d.h"

namespace sortie {
namespace {

// Rounds to the nearest whole number, halves up.
int round_half_up(double r) { return static_cast<int>(std::floor(r + 0.5)); }
}  // namespace

Task Main2D::spawn(const char* prefab, Vec2 place, bool stop_vertical, double lifetime) {
    const PrefabDef* def = prefabs[prefab];
    assert(def && "prefabs are loaded by the start button, before any flight");
    Body& body = instantiate(world, world.root(), *def);
    // What flies past belongs to the flight zone: it is not drawn over the menus as it drifts on
    // (during a flight the menus are away and it is drawn wherever the view shows it).
    for (Node* child : body.children) {
        if (child->kind() == NodeKind::Sprite) static_cast<Sprite*>(child)->clip_left = in_flight_view_ ? -1e300 : kFlightZoneLeft;
    }
    body.position = place;
    body.velocity.x = speed;
    if (stop_vertical) body.velocity.y = 0;
    const Handle handle = body.handle;
    const std::uint64_t id = next_spawn_id_++;
    if (world.trace.on()) {
        world.trace.emit("spawn", {{"id", id}, {"prefab", prefab}, {"x", place.x}, {"y", place.y},
                                   {"vx", body.velocity.x}, {"vy", body.velocity.y}});
    }
    co_await wait(lifetime);
    // The handle goes stale if the object is already gone; then there is nothing to remove.
    if (world.get(handle)) {
        if (world.trace.on()) world.trace.emit("remove", {{"id", id}});
        world.remove(handle);
    }
}

// ---- terrain ---------------------------------------------------------------------------------

void Main2D::create_ground(Vec2 place) {
    create_cloud();
    spawn("Ground", place, false, kTileLife);
}

void Main2D::create_water(Vec2 place) {
    create_cloud();
    spawn("Water", place, false, kTileLife);
}

void Main2D::restart_flight_sounds() {
    bomber->wind_sound->play();
    bomber->cruise_sound->play();
}

void Main2D::silence_flight_sounds() {
    bomber->wind_sound->stop();
    bomber->cruise_sound->stop();
}

void Main2D::make_ground(Vec2 place) {
    create_flora();
    create_ground(place);
    restart_flight_sounds();
}

void Main2D::make_water(Vec2 place) {
    create_water(place);
    restart_flight_sounds();
}

// ---- clouds and plants -----------------------------------------------------------------------

void Main2D::create_cloud1(Vec2 place) { spawn("Cloud1", {place.x, world.random.uniform(300, 1500)}, false, kObjectLife); }
void Main2D::create_cloud2(Vec2 place) { spawn("Cloud2", {place.x, world.random.uniform(300, 1500)}, false, kObjectLife); }
void Main2D::create_cloud3(Vec2 place) { spawn("Cloud3", {place.x, world.random.uniform(300, 1500)}, false, kObjectLife); }
void Main2D::create_cloud4(Vec2 place) { spawn("Cloud4", {place.x, world.random.uniform(300, 1500)}, false, kObjectLife); }

void Main2D::create_cloud() {
    switch (round_half_up(world.random.uniform(1, 4))) {
    case 1: create_cloud1(cldpos); break;
    case 2: create_cloud2(cldpos); break;
    case 3: create_cloud3(cldpos); break;
    default: create_cloud4(cldpos); break;
    }
}

void Main2D::create_flora() {
    switch (round_half_up(world.random.uniform(1, 20))) {
    case 1: create_bush(); break;
    case 2: create_deadtree1(); break;
    case 3: create_deadtree2(); break;
    case 4: create_deadtree3(); break;
    case 5: create_greentree1(); break;
    case 6: create_greentree2(); break;
    default: break;  // most ground has no plant
    }
}

void Main2D::create_bush() { spawn("Bush", grdpos, true, kObjectLife); }
void Main2D::create_deadtree1() { spawn("Deadtree1", grdpos, true, kObjectLife); }
void Main2D::create_deadtree2() { spawn("Deadtree2", grdpos, true, kObjectLife); }
void Main2D::create_deadtree3() { spawn("Deadtree3", grdpos, true, kObjectLife); }
void Main2D::create_greentree1() { spawn("Greentree1", grdpos, true, kObjectLife); }
void Main2D::create_greentree2() { spawn("Greentree2", grdpos, true, kObjectLife); }

// ---- targets and ships -----------------------------------------------------------------------

void Main2D::create_tanks() { spawn("Tankteam", grdpos, true, kObjectLife); }
void Main2D::create_tanks2() { spawn("Tankteam2", grdpos, true, kObjectLife); }
void Main2D::create_artillery() { spawn("Artillery", grdpos, true, kObjectLife); }
void Main2D::create_building1() { spawn("BuildingwithFlag", grdpos, true, kObjectLife); }
void Main2D::create_building2() { spawn("House", grdpos, true, kObjectLife); }
void Main2D::create_bunker() { spawn("Bunker", grdpos, true, kObjectLife); }
void Main2D::create_AAgun() { spawn("TrackedAAGun", grdpos, true, kObjectLife); }
void Main2D::create_destroyer() { spawn("Destroyer", wtrpos, true, kObjectLife); }
void Main2D::create_gunboat() { spawn("Gunboat", wtrpos, true, kObjectLife); }

// ---- missiles and flak -----------------------------------------------------------------------

void Main2D::create_missile(Vec2 base) {
    const double ay = bomber->position.y;
    const double offset = ay < 1000 ? world.random.uniform(ay - 500, ay + 500) : world.random.uniform(ay - 500, 2100);
    spawn("Missile", {base.x, base.y + offset}, false, kMissileLife);
}

void Main2D::create_ackack() {
    const Vec2 a = bomber->position;
    const double y = a.y < 1800 ? world.random.uniform(a.y - 400, a.y + 400) : world.random.uniform(a.y - 300, 2400);
    spawn("AckAckShell", {a.x + 100, y}, false, kShellLife);
}

}  // namespace sortie
