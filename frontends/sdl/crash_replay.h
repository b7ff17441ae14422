// CrashReplay: the last seconds of a flight as they were drawn, kept so that a crash's "watch"
// shows them again at half speed, with what hit the aircraft ringed. Drawing only: the game
// holds its world still meanwhile and knows nothing of these frames.
#pragma once

#include <deque>

#include "engine/clock.h"
#include "sdl/node_look.h"
#include "shell/game_view.h"

namespace sortie {

class CrashReplay {
public:
    // Keeps `look`, the frame just drawn, while a flight is shown.
    void keep(const GameView& view, const Look& look);
    // The frame to show now while the game watches a crash; nullptr when there is none.
    const Look* frame(const GameView& view);

private:
    struct Frame {
        Tick tick = 0;
        Vec2 view;          // the camera's centre and zoom when it was drawn
        double zoom = 1;
        Look look;
    };
    std::deque<Frame> frames_;   // oldest first, a few seconds of them
    Look showing_;
};

}  // namespace sortie
