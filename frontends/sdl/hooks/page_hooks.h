// What a web page around the game adds to the SDL front end. The front end calls these at the
// points of its start and its frame loop; on the desktop there is no page and they answer as if
// none were there (frontends/sdl/desktop_page.cpp), in the browser frontends/web answers. The
// build links one or the other, and this header is all of the SDL front end the browser's part
// can see.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/storage.h"

namespace sortie {

class Game;
class GameView;

namespace page {

// The storage of the data folder (in the browser, one that the page keeps in its own store).
std::unique_ptr<Storage> storage(const std::string& folder);

// Runs `rest` of the start-up. Where the page owns the loop it runs in a task of its own, after
// the page has had its turn, and this call never returns (the caller's frame stays alive, as for
// run_passes); elsewhere it runs at once. It keeps each of the start-up's heavier steps in a task
// of its own.
void then(const std::function<void()>& rest);

// Runs `pass` until it returns false. Where the page owns the loop this hands it over and never
// returns, so the caller's frame, and the game on it, stays alive for the page's lifetime; the
// page reads `view` (and `paused`, the front end's pause flag) and its test aids reach `game`.
void run_passes(Game& game, const GameView& view, const bool& paused, const std::function<bool()>& pass);

// Whether the page calls each pass at its own frame rate (and stops calling in a hidden tab):
// then the loop has nothing to sleep for, and tells the page how long each pass of a flight took
// instead.
bool paces_passes();
void note_pass(double milliseconds);

// Whether the window is a browser tab, which tells that it was hidden, not that it lost focus.
bool window_is_a_tab();
// Whether the page holds the game still (a phone turned sideways shows a card over it).
bool held();
// Whether the page saw a back gesture since it was last asked.
bool back_asked();
// Tells the page whether a flight is under way that the back gesture should pause.
void note_flight(bool flying);

// Whether the page asks for reduced motion.
bool prefers_reduced_motion();
// A short vibration of the phone, where there is one that allows it.
void vibrate(int milliseconds);

// Whether `sound` may come after the game has started (the page's second download, which the
// title does not wait for), and whether the files of that download are there now.
bool arrives_late(const std::string& sound);
bool late_files_mounted();

}  // namespace page
}  // namespace sortie
