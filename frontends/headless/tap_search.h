// Tap search: a depth-first search over the aircraft's tap sequences (within the human tap
// rate) for one that keeps it clear of what it knows about for a number of ticks. The reference
// player plans with it, and the playtest's exact check asks it whether a crash was avoidable.
#pragma once

#include <functional>
#include <vector>

#include "headless/flight_model.h"

namespace sortie {

struct TapSearch {
    FlightState start;
    double x = 0;                        // the aircraft's position x, which never changes in flight
    AircraftBox box;
    const std::vector<Obstacle>* obstacles = nullptr;
    int horizon = 30;                    // ticks that must stay clear
    double margin = 0;                   // air kept around every obstacle
    long max_nodes = -1;                 // a budget of ticks tried; below 0: none, the search is exact
    // The move tried first at each tick (the other one next, if the tap rate allows it).
    std::function<bool(int tick, const FlightState&)> prefer = [](int, const FlightState&) { return false; };
    // For ticks up to `forced_ticks` the move is not chosen but given (a player still reacting).
    int forced_ticks = 0;
    std::function<bool(int tick, const FlightState&)> forced = [](int, const FlightState&) { return false; };
};

struct TapPlan {
    bool clear = false;          // a sequence stays clear for the whole horizon
    std::vector<bool> taps;      // the clear sequence, or the one that stayed clear longest
    int clear_ticks = 0;         // how long `taps` stays clear
    long nodes = 0;              // ticks tried
};

TapPlan search_taps(const TapSearch& search);

}  // namespace sortie
