// MissionLibrary: every shipped mission script and the narration they show, loaded and checked
// together at start-up, so that a broken script stops the game before it is played.
#pragma once

#include <map>
#include <string>

#include "engine/prefab_library.h"
#include "missions/narration.h"
#include "missions/script.h"

namespace sortie {

class MissionLibrary {
public:
    // Loads every `dir`/data/NN.mission (01 upwards, none left out) and `dir`/narration.tsv;
    // the campaign is as long as the folder holds. Throws ContentError
    // at the first fault, a narration line that a script shows and the table lacks or gives of
    // another kind included (at the script's line). The scripts' codes are those of `spawns`,
    // which must outlive the library. In a language other than English, `dir`/narration.LANG.tsv
    // says the lines it has in that language, when there is one.
    static MissionLibrary load(const std::string& dir, const SpawnTable& spawns, const std::string& language = "en");

    // Throws ContentError at the first code of a script that spawns a prefab `prefabs` lacks.
    // Called where the game's content is loaded, once both libraries are read.
    void check_prefabs(const SpawnTable& spawns, const PrefabLibrary& prefabs) const;

    const MissionScript* find(int mission) const;
    int count() const { return static_cast<int>(scripts_.size()); }
    const Narration& narration() const { return narration_; }
    const std::map<int, MissionScript>& all() const { return scripts_; }

private:
    std::map<int, MissionScript> scripts_;
    Narration narration_;
};

}  // namespace sortie
