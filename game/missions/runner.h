// MissionRunner: plays any mission script a second at a time, from its checkpoint, with its pass
// sequence and its crash sequence. It reaches the rest of the game through a FlightHost.
#pragma once

#include <span>
#include <vector>

#include "engine/task.h"
#include "engine/task_scope.h"
#include "engine/world.h"
#include "flight/flight_host.h"
#include "missions/mission_library.h"

namespace sortie {

class MissionRunner {
public:
    // `missions` may be null: then no mission button plays anything.
    MissionRunner(World& world, FlightHost& host, const MissionLibrary* missions)
        : world_(world), host_(host), missions_(missions) {}
    MissionRunner(const MissionRunner&) = delete;
    MissionRunner& operator=(const MissionRunner&) = delete;

    // Mission `k`'s run, if it is open and no other run is under way.
    Task start(int k);
    // The player leaves the run under way: back at mission select at once, the checkpoint kept
    // as a crash keeps it, without the crash's sound or card.
    void quit();

private:
    auto wait(double seconds) { return world_.scheduler.wait(seconds); }
    // The aircraft in flight at the start, the music stopped, the bar set for `script`.
    void set_up(const MissionScript& script);
    void run_codes(const MissionScript& script, std::span<const Code> codes, int repetition);
    void place_closing_tile(Terrain terrain);
    // The pass sequence around its three seconds: the card up and the aircraft out of flight;
    // then back at mission select with the progress saved, the ad roll and the music.
    void begin_pass(const MissionScript& script);
    void end_pass(const MissionScript& script, int k);
    void disarm_bombs();

    World& world_;
    FlightHost& host_;
    const MissionLibrary* missions_;
    int flying_ = 0;   // the mission under way

public:
    // The run's routines, declared last so that they end before the state they touch;
    // routines.cancel() ends a run alone, closing sequence and all.
    TaskScope routines;
};

}  // namespace sortie
