// The spawn data file: a damaged or incomplete spawns.json stops the simulator at load with a
// message naming the file, the row and the fault; the shipped one loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/content_error.h"
#include "headless/asset_paths.h"
#include "headless/simulator.h"
#include "headless/temp_folder.h"

namespace sortie {
namespace {

using Doc = nlohmann::ordered_json;

// Loads a series of spoilt spawns.json files and compares the whole error text of each with the
// expected one. The fixture makes an assets folder without a spawns.json; load_message() writes
// one there, builds a Simulator on it and returns the exception's text, or an empty string when it
// loads. The first test passes the shipped data through this path unchanged, and the second
// applies one edit at a time to a fresh copy. The edits pick rows by position, so reordering rows
// in the shipped file changes what the cases spoil.
struct Broken {
    // Shown when a case fails, to tell which one; it plays no part in the comparison.
    const char* fault;
    std::function<void(Doc&)> edit;   // applied to the shipped file; none: `text` is the file
    const char* text;
    std::string message;              // after "damaged asset: <assets>"
};

// An assets folder holding what the simulator reads: the shipped prefabs, missions and words, and
// `spawns` as spawns.json.
class SpawnDataFile : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so `assets` names an existing
    // folder to copy into. spawns.json is read and not copied, as load_message() writes it.
    SpawnDataFile() {
        namespace fs = std::filesystem;
        const std::string shipped = assets_beside_executable();
        fs::copy(shipped + "prefabs.json", assets + "prefabs.json");
        fs::copy(shipped + "missions", assets + "missions", fs::copy_options::recursive);
        fs::copy(shipped + "words.tsv", assets + "words.tsv");
        std::ifstream in(shipped + "spawns.json");
        shipped_doc = Doc::parse(in);
    }

    // What loading the folder says: empty when it loads.
    std::string load_message(const std::string& spawns) {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the simulator reads it. Opening it also empties what the case before wrote.
        std::ofstream(assets + "spawns.json") << spawns;
        SimOptions options;
        options.data_dir = data.path();
        options.assets_dir = assets;
        // Only a ContentError counts as an answer; an exception of another type leaves the
        // function and fails the test.
        try {
            Simulator sim(options);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    // Must stay above `assets`, which is built from its path: members are initialised in the order
    // they are declared.
    TempFolder folder{"sortie-spawn-data"};
    const std::string assets = folder.path() + "/";
    // The simulator's saves get a folder of their own, apart from the assets under test.
    TempFolder data{"sortie-test"};
    Doc shipped_doc;
};

// Parsing and dumping alone must do no harm, or the refusals below could not be put down to their
// edits.
TEST_F(SpawnDataFile, TheShippedFileLoadsAsWritten) { EXPECT_EQ(load_message(shipped_doc.dump(2)), ""); }

TEST_F(SpawnDataFile, ABrokenFileIsRefusedNamingItsRowAndFault) {
    const std::string file = "damaged asset: " + assets + "spawns.json: ";
    // Positions count from zero and messages from one, so kinds[3] is reported as row 4. Some
    // cases change two places so that another check does not answer first: without missiles,
    // codes[12] goes along with kinds[0], since a code making a missing kind has a message of its
    // own, and the Shrub case renames the plant list's entry together with the kind.
    const Broken cases[] = {
        {"damaged JSON", nullptr, "{\n  \"places\": {\n    \"ground\": [1000, 2500],\n  }\n}\n",
         assets + "spawns.json:4:3: damaged asset: syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"no file but a list", nullptr, "[]", file + "the file is [], not an object"},
        {"a missing section", [](Doc& d) { d.erase("shell_band"); }, nullptr, file + "the file has no 'shell_band'"},
        {"a missing field", [](Doc& d) { d["kinds"][3].erase("lifetime"); }, nullptr, file + "kinds row 4 ('Cloud1') has no 'lifetime'"},
        {"a missing band edge", [](Doc& d) { d["missile_band"].erase("lowest"); }, nullptr, file + "'missile_band' has no 'lowest'"},
        {"a word for a number", [](Doc& d) { d["kinds"][0]["lifetime"] = "five"; }, nullptr,
         file + "kinds row 1 ('Missile'): 'lifetime' is \"five\", not a number"},
        {"a place with three numbers", [](Doc& d) { d["places"]["cloud"] = {1000, 300, 5}; }, nullptr,
         file + "'places': 'cloud' is [1000,300,5], not an [x, y] pair"},
        {"a flag in words", [](Doc& d) { d["codes"][0]["tile"] = "yes"; }, nullptr, file + "codes row 1 ('G'): 'tile' is \"yes\", not true or false"},
        {"a draw in halves", [](Doc& d) { d["plant_draw"] = 20.5; }, nullptr, file + "the file: 'plant_draw' is 20.5, not a whole number"},
        {"a row that is no row", [](Doc& d) { d["kinds"][0] = 5; }, nullptr, file + "kinds row 1 is 5, not an object"},
        {"an unknown place", [](Doc& d) { d["kinds"][7]["place"] = "sky"; }, nullptr,
         file + "kinds row 8 ('Greentree1'): no place is called 'sky' (ground, water, cloud, missile or shell)"},
        {"a misspelt key", [](Doc& d) { d["kinds"][7]["stand"] = true; }, nullptr, file + "kinds row 8 ('Greentree1'): unknown key 'stand'"},
        {"a code naming a missing prefab", [](Doc& d) { d["codes"][3]["prefab"] = "Zeppelin"; }, nullptr,
         file + "codes row 4 ('TK') makes 'Zeppelin', which prefabs.json has no prefab for"},
        {"a code making no kind", [](Doc& d) { d["kinds"].erase(15); }, nullptr, file + "codes row 5 ('TK2') makes 'Tankteam2', which has no row in kinds"},
        {"a cloud that is no kind", [](Doc& d) { d["clouds"][0] = "Cloud9"; }, nullptr, file + "'clouds' names 'Cloud9', which has no row in kinds"},
        {"no clouds", [](Doc& d) { d["clouds"] = Doc::array(); }, nullptr, file + "'clouds' names no cloud, and every tile comes with one"},
        {"no water tile", [](Doc& d) { d["codes"].erase(2); }, nullptr, file + "no code 'W' in codes, which the game itself makes"},
        {"no bare ground tile", [](Doc& d) { d["codes"].erase(1); }, nullptr, file + "no code 'g' in codes, which the game itself makes"},
        {"the game's tile counted", [](Doc& d) { d["codes"][0]["counted"] = true; }, nullptr,
         file + "codes row 1 ('G'): the game itself makes it as a tile, so it is marked 'tile' and not 'counted'"},
        {"the game's tile no tile", [](Doc& d) { d["codes"][2].erase("tile"); }, nullptr,
         file + "codes row 3 ('W'): the game itself makes it as a tile, so it is marked 'tile' and not 'counted'"},
        {"no missiles", [](Doc& d) { d["kinds"].erase(0); d["codes"].erase(12); }, nullptr,
         file + "no kind 'Missile' in kinds, which the game itself makes"},
        // A kind's prefab is looked for in prefabs.json, at the first script line whose code makes it.
        {"a kind prefabs.json lacks", [](Doc& d) { d["kinds"][9]["prefab"] = "Shrub"; d["plants"][0] = "Shrub"; }, nullptr,
         assets + "missions/data/04.mission:9:3: no prefab 'Shrub' in " + assets + "prefabs.json, which G spawns"},
    };
    for (const Broken& c : cases) {
        // A fresh copy for each case, so that the edits do not pile up.
        Doc doc = shipped_doc;
        if (c.edit) c.edit(doc);
        // `text` is turned into a string only when there is no edit; in the edited cases it is
        // null and must not be.
        EXPECT_EQ(load_message(c.edit ? doc.dump(2) : c.text), c.message) << c.fault;
    }
}

}  // namespace
}  // namespace sortie
