// Game: one running game — its world, its main controller and the input waiting for the next
// tick. The SDL front end and the simulator both drive it one tick at a time.
#pragma once

#include <cstdint>
#include <deque>

#include <iostream>

#include "ads/ad_manager.h"
#include "platform/core/input.h"
#include "shell/main2d.h"

namespace sortie {

class Game {
public:
    // The ad manager's log lines go to `ad_log`.
    Game(Services services, std::uint64_t seed, std::ostream& ad_log = std::cout);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    World world;
    Main2D main;
    AdManager ads;

    // Runs the start-up (the logo's two seconds). Separate from construction so that a trace
    // can be attached first and see everything.
    void start() {
        ads.start();
        main.startup();
    }

    // Queues input for the start of the next tick.
    void queue(Input input) { pending_.push_back(std::move(input)); }
    // Applies input now, between ticks; false when it pressed a control the shown screen lacks.
    bool apply(const Input& input);
    // Runs one 60 Hz tick: queued input, routines now due, physics, then what is drawn.
    void tick();

private:
    AdService* ad_service_;
    std::deque<Input> pending_;
};

}  // namespace sortie
