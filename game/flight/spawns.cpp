// Spawn operations: places drawn as the spawn data says, each object with its own lifetime.
#include "flight/spawns.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sortie {
namespace {

// Rounds to the nearest whole number, halves up.
int round_half_up(double r) { return static_cast<int>(std::floor(r + 0.5)); }

}  // namespace

// Runs as a coroutine: the object is built, its handle kept across the wait, and the removal done
// when the lifetime is over. `kind` is held by reference over the suspension, so callers pass a
// row that lives in the table.
Task Spawns::spawn(const SpawnKind& kind, Vec2 place) {
    co_await owned_by(routines);
    const auto found = prefabs_.find(kind.prefab);
    assert(found != prefabs_.end() && found->second && "prefabs are loaded by the start button, before any flight");
    Body& body = instantiate(world_, world_.root(), *found->second, kSolidToAircraft);
    // Only direct children that are sprites take the clip edge, and they take its value now;
    // moving `clip_left` later leaves objects already made as they are.
    for (Node* child : body.children) {
        if (child->kind() == NodeKind::Sprite) static_cast<Sprite*>(child)->clip_left = clip_left;
    }
    body.position = place;
    body.velocity.x = speed_;
    // Has to follow instantiate, since it overrides the vertical velocity the prefab gave; other
    // kinds keep theirs.
    if (kind.stands) body.velocity.y = 0;
    // Something else may remove the body during the wait, so the handle is kept and `body` is not
    // touched afterwards.
    const Handle handle = body.handle;
    // Taken even with the trace off, and kept here so that the remove line carries the same id as
    // its spawn line.
    const std::uint64_t id = next_spawn_id_++;
    if (world_.trace.on()) {
        world_.trace.emit("spawn", {{"id", id}, {"prefab", kind.prefab}, {"x", place.x}, {"y", place.y},
                                    {"vx", body.velocity.x}, {"vy", body.velocity.y}});
    }
    co_await world_.scheduler.wait(kind.lifetime);
    // The handle goes stale if the object is already gone; then there is nothing to remove.
    if (world_.get(handle)) {
        if (world_.trace.on()) world_.trace.emit("remove", {{"id", id}});
        world_.remove(handle);
    }
}

// A shell has no fixed place in the table, so it leaves the switch and gets the aircraft's
// position.
Vec2 Spawns::base_of(SpawnPlace place) const {
    switch (place) {
    case SpawnPlace::Ground: return table.ground_place;
    case SpawnPlace::Water: return table.water_place;
    case SpawnPlace::Cloud: return table.cloud_place;
    case SpawnPlace::Missile: return table.missile_place;
    case SpawnPlace::Shell: break;
    }
    return aircraft->position;
}

Vec2 Spawns::place_of(const SpawnKind& kind, Vec2 base) {
    switch (kind.place) {
    case SpawnPlace::Ground:
    case SpawnPlace::Water: return base;
    case SpawnPlace::Cloud: return {base.x, world_.random.uniform(table.cloud_top, table.cloud_bottom)};
    // The band gives an offset, not a height: with `around` 100 and the aircraft at y 500, above
    // `until`, 400 to 600 is added to the base y.
    case SpawnPlace::Missile: {
        const double ay = aircraft->position.y;
        return {base.x, base.y + world_.random.uniform(table.missile_band.low(ay), table.missile_band.high(ay))};
    }
    case SpawnPlace::Shell: break;
    }
    const Vec2 a = aircraft->position;
    // `base` is ignored here, and the drawn value is the height itself.
    return {a.x + table.shell_ahead, world_.random.uniform(table.shell_band.low(a.y), table.shell_band.high(a.y))};
}

void Spawns::create(const std::string& prefab, Vec2 base) {
    const SpawnKind* kind = table.kind(prefab);
    assert(kind && "every prefab the game spawns has a row in the spawn data");
    spawn(*kind, place_of(*kind, base));
}

void Spawns::create(const std::string& prefab) { create(prefab, base_of(table.kind(prefab)->place)); }

// The cloud's draws come before the tile's own; swapping the calls would change what a given
// random sequence produces.
void Spawns::create_tile(const std::string& prefab, Vec2 place) {
    create_cloud();
    create(prefab, place);
}

void Spawns::make(const SpawnAction& terrain, Vec2 place) {
    if (terrain.plant) create_flora();
    create_tile(terrain.prefab, place);
    if (terrain.restarts_sounds) aircraft->restart_flight_sounds();
}

void Spawns::create_cloud() {
    const int n = static_cast<int>(table.clouds.size());
    // With three clouds, draws below 1.5 give the first, from 1.5 to below 2.5 the second and the
    // rest the third, so the middle one comes about twice as often as either end.
    const int drawn = std::clamp(round_half_up(world_.random.uniform(1, n)), 1, n);
    create(table.clouds[static_cast<std::size_t>(drawn - 1)]);
}

void Spawns::create_flora() {
    const int drawn = round_half_up(world_.random.uniform(1, table.plant_draw));
    // Not clamped, because a number past the list means no plant: with `plant_draw` 5 and two
    // plants, a draw of 2.5 or more makes nothing.
    if (drawn >= 1 && drawn <= static_cast<int>(table.plants.size())) create(table.plants[static_cast<std::size_t>(drawn - 1)]);
}

void Spawns::run(const SpawnCode& code) {
    const SpawnAction& action = *code.action;
    for (int i = 0; i < code.count; ++i) {
        // Tiles go through make to get their cloud, plant and sound restart; other codes make the
        // bare object.
        if (action.tile) make(action, base_of(table.kind(action.prefab)->place));
        else create(action.prefab);
    }
}

}  // namespace sortie
