// Pilot view: what a player sees of the flight, as obstacles for the flight model, and the same
// view remembered for a reaction delay. `what_the_view_shows` is the one place that decides what
// is in the view: it takes the camera, so a camera that zooms changes only that function.
#pragma once

#include <deque>
#include <vector>

#include "flight/bomber.h"
#include "flight/spawn_table.h"
#include "engine/world.h"
#include "headless/flight_model.h"

namespace sortie {

// A player learns how long a shell (what the spawn data makes at its shell place) stays by
// watching: as long as the game keeps it (spawn data without shells sends none to watch).
inline double shell_seen_for(const SpawnTable& spawns) {
    const SpawnKind* shell = spawns.shell();
    return shell ? shell->lifetime : 0;
}

// Every solid (or soon solid) object at least partly inside the camera's view, as it stands
// now. A shell's warning shows how long it stays harmless, its age (against `spawns`, the
// game's spawn data) how long it stays at all.
std::vector<Obstacle> what_the_view_shows(const World& world, const Bomber& bomber, const Camera& camera, const SpawnTable& spawns);

// Every solid (or soon solid) object in the world, seen or not: for exact checks.
std::vector<Obstacle> every_obstacle(const World& world, const Bomber& bomber, const SpawnTable& spawns);

// Moves a view `ticks` ahead in time: objects go on at their velocity, timers run down, and what
// has gone is dropped.
std::vector<Obstacle> aged(std::vector<Obstacle> view, int ticks);

// The view remembered tick by tick, for a player who reacts `delay` ticks late: at each tick it
// knows what the view showed `delay` ticks ago, carried forward to now as its motion goes on.
class DelayedView {
public:
    // Records the view of tick `now` and returns what a player `delay` ticks late knows now.
    std::vector<Obstacle> look(Tick now, int delay, std::vector<Obstacle> view);

private:
    struct Seen {
        Tick tick;
        std::vector<Obstacle> view;
    };
    std::deque<Seen> seen_;
};

// The aircraft's box as the flight model takes it.
inline AircraftBox box_of(const Bomber& bomber) { return {bomber.box.centre, bomber.box.half}; }

}  // namespace sortie
