// What the browser build adds to the SDL front end: progress that survives a reload, and a
// window onto the running game for the page and its tests.
#pragma once

#include <string>

#include "engine/storage.h"

namespace sortie {

class GameView;

namespace web {

// The data folder, mounted on the browser's IndexedDB by the page before the game starts;
// each write is copied back there, since the folder itself lives only in memory.
class SyncedStorage : public FolderStorage {
public:
    using FolderStorage::FolderStorage;
    Outcome update(const std::string& name, const Merge& merge, std::string* why = nullptr) override;
    bool rename(const std::string& from, const std::string& to) override;
};

// Lets the page read the game's state; `paused` is the front end's own pause flag.
void attach(const GameView* view, const bool* paused);
void detach();
// Records how long one pass of the loop took, for the page to read as the frame time.
void note_pass(double milliseconds);
// Whether the page holds the game still (a phone turned sideways shows a card over it).
bool held_by_page();
// Tells the page whether a flight is under way that the back gesture should pause rather than
// leave the page; the page is told only of changes.
void note_flight(bool flying);
// Whether the page saw the browser's back gesture since it was last asked.
bool back_asked();
// Whether the page has put its second download (the music) into the game's folders.
bool late_files_mounted();

}  // namespace web
}  // namespace sortie
