// MissionLibrary: every shipped mission script and the narration they show, loaded and checked
// together at start-up, so that a broken script stops the game before it is played.
#pragma once

#include <map>
#include <string>

#include "missions/narration.h"
#include "missions/script.h"

namespace sortie {

class MissionLibrary {
public:
    // Loads `dir`/data/NN.mission for every mission present and `dir`/narration.tsv; throws
    // ScriptError naming the file (and line and column) at the first fault, including a
    // narration line that a script shows and the table lacks or gives of another kind. The
    // scripts' codes are those of `spawns`, which must outlive the library.
    static MissionLibrary load(const std::string& dir, const SpawnTable& spawns);

    const MissionScript* find(int mission) const;
    const Narration& narration() const { return narration_; }
    const std::map<int, MissionScript>& all() const { return scripts_; }

private:
    std::map<int, MissionScript> scripts_;
    Narration narration_;
};

}  // namespace sortie
