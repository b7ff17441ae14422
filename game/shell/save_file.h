// SaveFile: the four stored values (missions cleared, the survival high score, the two sound
// switches) and their one line in data.json, read at start-up and written whole whenever one of
// them changes. A save never lowers the progress another copy of the game has stored.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage.h"
#include "engine/world.h"

namespace sortie {

class SaveFile {
public:
    SaveFile(World& world, Storage& storage) : world_(world), storage_(storage) {}

    // Stored values are kept exactly as the file holds them (12.0 is 12, 2 stays 2), so they are
    // reals; the game writes only whole numbers.
    double llc = 0;              // missions cleared
    double score = 0;            // survival high score
    double musicsound = 0;       // music switch, 1 on, 0 off
    double gamesound = 0;        // game-sound switch, 1 on, 0 off
    const nlohmann::ordered_json default_data{{"llc", 0}, {"score", 0}, {"musicsound", 1}, {"gamesound", 1}};
    nlohmann::json data = nlohmann::json::object();  // the table last read
    bool loaded = false;
    // The file on disk could not be read, or was damaged and could not be set aside: it may hold
    // the player's progress, so this run writes nothing over it.
    bool saves_held = false;

    void load_game();
    // Writes the four values, traced as the game's save.
    void save_game(double llc, double score, double musicsound, double gamesound);
    // Writes them untraced, ahead of the game's own save: the pass's progress is on disk the
    // moment its card shows, while the game raises it at the card's end.
    void save_ahead(double llc, double score, double musicsound, double gamesound);
    void reset_data();

    // What another copy of the game (another browser tab) stored that was above this copy's.
    struct Rose {
        bool cleared = false;
        bool best = false;
    };
    // Once a tick: makes a save that had to wait for another copy, and takes in the progress
    // another copy has just stored.
    Rose settle_saves();

private:
    void store(double llc, double score, double musicsound, double gamesound, bool traced);
    void tell_save_failed(const std::string& why);
    // Missions cleared and the high score raised to what the file holds now.
    Rose take_stored_progress();

    World& world_;
    Storage& storage_;
    bool told_save_failed_ = false;      // the one line on stderr about a failed save is out
    unsigned outside_changes_seen_ = 0;  // the storage's count of other copies' saves, as taken in
};

}  // namespace sortie
