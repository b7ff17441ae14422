// What the browser build adds to the SDL front end: progress that survives a reload, and a
// window onto the running game for the page and its tests.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "engine/storage.h"

namespace sortie {

class Game;
class GameView;

namespace web {

// The data folder, filled from the browser's IndexedDB by the page before the game starts. The
// folder itself lives only in memory, and other tabs (or the installed app) of the same site
// store into the same IndexedDB: so every update is made again there, inside one IndexedDB
// transaction, against what is stored now, and the folder takes the result. The page tells the
// other tabs, which read it again (outside_changes).
class SyncedStorage : public FolderStorage {
public:
    explicit SyncedStorage(std::string folder);
    ~SyncedStorage() override;
    Outcome update(const std::string& name, const Merge& merge, std::string* why = nullptr, std::string* text = nullptr) override;
    bool rename(const std::string& from, const std::string& to) override;
    unsigned outside_changes() const override { return outside_changes_; }

    // In the page's IndexedDB transaction on `name`, given what is stored there now: makes the
    // folder hold what the store should, and says whether the store is to take the folder's file
    // (or drop it when the folder has none) or be left as it is.
    bool settle(const std::string& name, const std::optional<std::string>& stored);
    // Another tab stored something; the page has copied it into the folder.
    void note_outside_change() { ++outside_changes_; }

private:
    void ask_page_to_store(const std::string& name);
    std::map<std::string, std::deque<Merge>> merges_;        // updates the store has yet to take
    std::map<std::string, std::optional<std::string>> gone_;  // renamed away, and what it held then
    unsigned outside_changes_ = 0;
};

// Lets the page read the game's state; `paused` is the front end's own pause flag.
void attach(const GameView* view, const bool* paused);
// The game for the page's test aids (see sortie_test_aid).
void attach_game(Game* game);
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
// Whether the browser asks for reduced motion (prefers-reduced-motion).
bool prefers_reduced_motion();
// A short vibration of the phone, where the browser allows it; nothing elsewhere.
void vibrate(int milliseconds);
// Whether the page has put its second download (the sounds) into the game's folders.
bool late_files_mounted();

}  // namespace web
}  // namespace sortie
