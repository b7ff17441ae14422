// CrashReplay: the last seconds of a flight as they were drawn, kept so that a crash's "watch"
// shows them again at half speed, with what hit the aircraft ringed. Drawing only: the game
// holds its world still meanwhile and knows nothing of these frames.
#pragma once

#include <deque>

#include "engine/clock.h"
#include "engine/word_table.h"
#include "sdl/node_look.h"
#include "shell/game_view.h"

namespace sortie {

class CrashReplay {
public:
    // Its caption and hint are asked of `words` here.
    explicit CrashReplay(const WordTable& words) : heading_(words, "replay.heading"), hint_(words, "replay.hint") {}

    // Keeps `look`, the frame just drawn through `lens` on a screen of `canvas` logical pixels,
    // while a flight is shown.
    void keep(const GameView& view, const Look& look, const Lens& lens, Vec2 canvas);
    // The frame to show now while the game watches a crash; nullptr when there is none.
    const Look* frame(const GameView& view);

private:
    struct Frame {
        Tick tick = 0;
        Lens lens;          // how the world was put on the screen when it was drawn
        Vec2 canvas;        // the screen's size then, in logical pixels
        Look look;
    };
    Phrase heading_, hint_;
    std::deque<Frame> frames_;   // oldest first, a few seconds of them
    Look showing_;
};

}  // namespace sortie
