// Broken content at every entry point: the game, the simulator (a scenario, --record and
// --replay) and the playtest tool each stop at load with exit status 1 and
// "file:line:col: message" at the line that names what is missing, never an abort mid-flight.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/json_places.h"
#include "headless/asset_paths.h"
#include "headless/temp_folder.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Broken {
    const char* name;
    const char* file;         // the asset file broken, below the assets folder
    std::string from, to;     // its first `from` becomes `to`; an empty `from` stands for the whole text
    const char* at_file;      // where the fault is reported
    std::string at;           // ... at the first place of this text in the shipped file
    int past = 0;             // ... and this many characters on
    std::string message;      // ASSETS: the assets folder; ROW: the line of `row` in the narration table
    bool drawn_only = false;  // only the programs that read the pictures check it (not the simulator)
    std::string row = "";     // a text that begins with the line end before that row
};

void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }

// The place a case expects, found in the shipped file so that the table outlives edits to it.
std::string expected(const Broken& c, const std::string& assets) {
    if (c.at.empty()) return assets + c.at_file + ":" + c.message;
    const std::string shipped = read(assets_beside_executable() + c.at_file);
    const auto offset = shipped.find(c.at);
    if (offset == std::string::npos) return "the shipped " + std::string(c.at_file) + " has no " + c.at;
    const TextPlace p = place_of_offset(shipped, offset + static_cast<std::size_t>(c.past));
    std::string message = c.message;
    for (std::size_t i; (i = message.find("ASSETS")) != std::string::npos;) message.replace(i, 6, assets);
    if (const auto i = message.find("ROW"); i != std::string::npos) {
        const std::string table = read(assets_beside_executable() + "missions/narration.tsv");
        message.replace(i, 3, std::to_string(place_of_offset(table, table.find(c.row) + 1).line));
    }
    return assets + c.at_file + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + message;
}

const Broken kCases[] = {
    {"script_to_prefab", "prefabs.json", "\"Bunker\":", "\"Bunker2\":", "missions/data/09.mission", "BU", 0,
     "no prefab 'Bunker' in ASSETSprefabs.json, which BU spawns"},
    {"script_to_narration_line", "missions/narration.tsv", "\n9\t1\t", "\n9\t1001\t", "missions/data/09.mission", "M(briefing)", 0,
     "shows line 1 of mission 9 (briefing), which ASSETSmissions/narration.tsv lacks"},
    {"script_to_narration_kind", "missions/narration.tsv", "\n9\t1\tbriefing\t", "\n9\t1\ttip\t", "missions/data/09.mission",
     "M(briefing)", 0, "shows line 1 of mission 9 as a briefing line, but ASSETSmissions/narration.tsv:ROW gives a tip line",
     false, "\n9\t1\t"},
    {"script_syntax", "missions/data/07.mission", "closing ground", "closing grass", "missions/data/07.mission", "closing ground", 8,
     "expected ground or water, found 'grass'"},
    {"prefabs_not_json", "prefabs.json", "", "{\n", "prefabs.json", "", 0,
     "2:1: damaged asset: syntax error while parsing object key - unexpected end of input; expected string literal"},
    {"prefab_without_its_animation", "prefabs.json", "\"sprite\": \"bunker\",    \"anim\": \"idle\",", "\"sprite\": \"bunker\",",
     "prefabs.json", "\"Bunker\"", 0, "damaged asset: prefab 'Bunker' anim: key 'anim' not found"},
    {"prefab_to_sprite", "prefabs.json", "\"sprite\": \"tankteam\",", "\"sprite\": \"tankteem\",", "prefabs.json",
     "\"sprite\": \"tankteam\",", 0, "no sprite 'tankteem' in ASSETSsprites.json, which the prefab 'Tankteam' draws", true},
    {"sprite_to_picture", "sprites.json", "\"switch_on.svg\"", "\"switch_gone.svg\"", "sprites.json", "\"switch_on.svg\"", 0,
     "missing asset: ASSETSsprites/switch_gone.svg, which the sprite 'switch' shows in 'on'", true},
    {"word_missing", "words.tsv", "menu.survival\tSURVIVAL\n", "", "words.tsv", "", 0,
     " no row 'menu.survival', which the game shows"},
    {"word_placeholder", "words.tsv", "\tHighscore: {score}", "\tHighscore: {best}", "words.tsv", "\tHighscore: {score}", 12,
     "the game fills in {score} here, not {best}"},
    {"frame_rate", "sprites.json", "\"fps\": 12", "\"fps\": -12", "sprites.json", "\"fps\": 12", 0,
     "damaged asset: bomber.Collision has fps -12, not between 0 and 240", true},
};

struct Entry {
    const char* name;
    std::string command;  // run in the copy's folder; the programs are copied beside its assets
    bool drawn = false;   // it reads the pictures
};

std::vector<Entry> entry_points() {
    std::vector<Entry> out = {
        {"sim_scenario", "./sortie-sim --trace none -e 'wait 1'"},
        {"sim_record", "./sortie-sim --trace none --record run.replay -e 'wait 1'"},
        {"sim_replay", "printf 'sortie-replay 1\\nseed 1\\n60 end\\n' >good.replay && ./sortie-sim --trace none --replay good.replay"},
    };
#ifdef SORTIE_GAME
    out.push_back({"game", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=data ./sortie", true});
    out.push_back({"playtest", "./playtest --seeds 1 --jobs 1 --quick --missions 1 --out report.md --assets $(pwd)/assets", true});
#endif
    return out;
}

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome run(const std::string& folder, const std::string& command) {
    Outcome r;
    FILE* pipe = popen(("cd '" + folder + "' && timeout 60 sh -c \"" + command + "\" 2>&1").c_str(), "r");
    std::array<char, 4096> buf;
    for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) r.out.append(buf.data(), n);
    r.status = WEXITSTATUS(pclose(pipe));
    return r;
}

class BrokenContent : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenContent, StopsEveryEntryPointAtLoadWithItsPlace) {
    const Broken& c = GetParam();
    const TempFolder copy("sortie-broken");
    const std::string assets = copy.path() + "/assets/";
    fs::copy(assets_beside_executable(), assets, fs::copy_options::recursive);
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    fs::copy(here / "sortie-sim", copy.path());
#ifdef SORTIE_GAME
    fs::copy(SORTIE_GAME, copy.path());
    fs::copy(SORTIE_PLAYTEST, copy.path());
#endif
    std::string text = read(assets + c.file);
    if (c.from.empty()) {
        text = c.to;
    } else {
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.file << " has no " << c.from;
        text.replace(at, c.from.size(), c.to);
    }
    std::ofstream(assets + c.file, std::ios::binary) << text;

    const std::string message = expected(c, assets);
    for (const Entry& entry : entry_points()) {
        if (c.drawn_only && !entry.drawn) continue;
        const Outcome r = run(copy.path(), entry.command);
        EXPECT_EQ(r.status, 1) << entry.name << ":\n" << r.out;
        EXPECT_NE(r.out.find(": " + message + "\n"), std::string::npos) << entry.name << " should say\n  " << message << "\nbut said\n" << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sortie
