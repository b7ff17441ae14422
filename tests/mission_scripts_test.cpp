// The shipped mission scripts and narration: they load, match their summary tables, and every
// cue has a line of its kind. Also the parser's messages for broken scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "missions/mission_library.h"
#include "missions/script_parser.h"
#include "headless/asset_paths.h"
#include "headless/temp_folder.h"
#include "shipped_spawns.h"

namespace sortie {
namespace {

// Loaded on the first call and shared by every test in the process, so a test must only read it.
// The folder is passed with its closing slash.
const MissionLibrary& shipped() {
    static const MissionLibrary lib = MissionLibrary::load(assets_beside_executable() + "missions/", shipped_spawns());
    return lib;
}

// One row of the table below. `steps` and `bars` both run by phase, so in a row they have the same
// length: mission 1 has six of each.
struct Summary {
    int mission;
    std::vector<int> steps;               // one-second steps per phase
    // nullopt stands for a phase that sets no bar value, which is not the same as setting 0:
    // mission 1's phase 0 sets 0, its phase 2 sets nothing.
    std::vector<std::optional<double>> bars;  // bar value each phase sets
    double bar_max;
    Terrain closing;
    bool ad_roll;
    int releases;                         // bombs released over the script
};

class ShippedScript : public ::testing::TestWithParam<Summary> {};

TEST_P(ShippedScript, MatchesItsSummaryTable) {
    const Summary& want = GetParam();
    const MissionScript* s = shipped().find(want.mission);
    ASSERT_TRUE(s) << "mission " << want.mission << " is not shipped";
    EXPECT_EQ(s->steps_per_phase(), want.steps);
    // Has to stop the test on a mismatch, since the loop after it indexes the script's phases by
    // the table's length.
    ASSERT_EQ(s->phases.size(), want.bars.size());
    for (std::size_t p = 0; p < want.bars.size(); ++p) EXPECT_EQ(s->phases[p].bar, want.bars[p]) << "phase " << p;
    EXPECT_EQ(s->bar_max, want.bar_max);
    EXPECT_EQ(s->closing, want.closing);
    EXPECT_EQ(s->ad_roll, want.ad_roll);
    int releases = 0;
    for (const Phase& p : s->phases) {
        for (const PhaseItem& item : p.items) {
            // Takes in the codes on both sides of a step's wait, as a release may stand on either.
            // A step holds only ranges, which `codes_of` looks up in the script that owns the
            // codes.
            auto count = [&](const Step& st) {
                for (const CodeRange range : {st.before, st.after}) {
                    for (const Code& c : s->codes_of(range)) {
                        // A release whose `bombs` is 3 lets two go at once, and any other value
                        // counts as one. One code with 3 and two codes with other values therefore
                        // both total 2.
                        if (c.op == Code::Op::Release) releases += c.bombs == 3 ? 2 : 1;
                    }
                }
            };
            // An item is either a step or a repeat group. A group's steps are counted once as
            // written, not once per repetition, so a release inside `repeat 1..6` adds one or two,
            // not six times that.
            if (auto* st = std::get_if<Step>(&item)) count(*st);
            else for (const Step& st : std::get<RepeatGroup>(item).steps) count(st);
        }
    }
    EXPECT_EQ(releases, want.releases) << "each bomb is released once";
}

// The last argument names each case after its mission, such as `mission7`. gtest wants these names
// unique, so a mission can have one row only.
INSTANTIATE_TEST_SUITE_P(Missions, ShippedScript, ::testing::Values(
    Summary{1, {10, 14, 9, 29, 5, 16}, {0, 10, std::nullopt, 33, 64, std::nullopt}, 85, Terrain::Ground, true, 2},
    Summary{2, {10, 57, 23, 15}, {0, 10, 71, 94}, 113, Terrain::Water, false, 2},
    Summary{3, {14, 24, 17, 21}, {0, 14, 38, 55}, 78, Terrain::Water, true, 2},
    Summary{4, {4, 81, 11, 14, 61, 16}, {0, 4, 85, 96, 110, 180}, 198, Terrain::Ground, true, 2},
    Summary{5, {65, 15, 7, 37, 26}, {0, 65, 80, 87, 124}, 150, Terrain::Ground, true, 2},
    Summary{6, {4, 101, 17, 8, 2, 57}, {0, 4, 105, 122, 130, std::nullopt}, 189, Terrain::Ground, true, 2},
    Summary{7, {4, 61, 13, 12, 36, 7}, {0, 4, 65, 78, 90, 126}, 134, Terrain::Ground, true, 2},
    Summary{8, {17, 20, 28, 30}, {0, 17, 37, 65}, 100, Terrain::Water, true, 2},
    Summary{9, {4, 101, 14, 11, 21, 6}, {0, 4, 105, 119, 130, 151}, 158, Terrain::Ground, true, 2},
    Summary{10, {13, 121, 15, 13, 65}, {0, 13, 134, 149, 162}, 228, Terrain::Ground, true, 2},
    Summary{11, {12, 122, 14, 14, 65}, {0, 12, 134, 148, 162}, 228, Terrain::Ground, true, 2},
    Summary{12, {8, 81, 63, 7, 41, 23}, {0, 8, 89, 152, 159, 200}, 224, Terrain::Ground, true, 2},
    Summary{13, {11, 121, 13, 9, 8, 63}, {0, 11, 132, 145, 154, 162}, 226, Terrain::Ground, true, 2},
    Summary{14, {11, 121, 17, 13, 61, 2}, {0, 11, 132, 149, 162, 223}, 226, Terrain::Ground, true, 2},
    Summary{15, {13, 81, 22, 62}, {0, 13, 94, 116}, 179, Terrain::Ground, true, 2},
    Summary{16, {13, 81, 23, 91}, {0, 13, 94, 117}, 209, Terrain::Ground, true, 2}),
    [](const auto& info) { return "mission" + std::to_string(info.param.mission); });

// Goes from the scripts to the narration: each cue's number and kind must find a line in the table
// under the same mission. `seen` starts afresh for each mission, so two missions may share a text,
// but one may not repeat it.
TEST(Narration, EveryCueHasALineOfItsKindAndAMissionsLinesDiffer) {
    for (const auto& [k, script] : shipped().all()) {
        std::set<std::string> seen;
        for (const auto& [line, kind] : script.narration) {
            const NarrationLine* said = shipped().narration().find(k, line);
            ASSERT_TRUE(said) << "mission " << k << " line " << line;
            EXPECT_EQ(said->kind, kind);
            EXPECT_GE(said->text.size(), Narration::kShortest);
            EXPECT_LE(said->text.size(), Narration::kLongest);
            EXPECT_TRUE(seen.insert(said->text).second) << "mission " << k << " says twice: " << said->text;
        }
    }
    // Mission 1 shows its first line again at phase 0, step 3, by number, not by a copy.
    const MissionScript* m1 = shipped().find(1);
    // Relies on the third item of phase 0 being a plain step, not a group, as `std::get` throws
    // otherwise. The cue is taken as the last code after that step's wait.
    const auto& third = std::get<Step>(m1->phases[0].items[2]);
    EXPECT_EQ(m1->codes_of(third.after).back().line, 1);
}

// A cue runs in the repetitions it names and no other, and a line it shows in several of them is
// a new line in each, numbered in the order the run reaches them.
TEST(Narration, ACueShowsItsOwnLineInEachRepetitionItNames) {
    // The first cue names its repetitions out of order, as 5,2,4, to show that lines are numbered
    // by when they are played and not by how they are written.
    const MissionScript s = parse_mission_script("mission 7\nbar 10\nclosing ground\nphase 0 bar 0\n  G | M(briefing)\n"
                                                 "  repeat 1..6\n    G | [5,2,4: M(tip)] [3: M(tip)]\n  end\n  G | END\n",
                                                 "07.mission", shipped_spawns());
    const auto& group = std::get<RepeatGroup>(s.phases[0].items[1]);
    const Code& every_other = s.codes_of(group.steps[0].after)[0];
    const Code& third = s.codes_of(group.steps[0].after)[1];
    // Line 1 is the briefing; the tips follow as repetitions 2, 3, 4 and 5 are played.
    const struct { int repetition; bool runs; int line; } cases[] = {{1, false, 0}, {2, true, 2}, {4, true, 4}, {5, true, 5}, {6, false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(s.runs_in(every_other, c.repetition), c.runs) << "repetition " << c.repetition;
        // The line is asked for only where the cue runs. The 0 given for repetitions 1 and 6 is a
        // filler that nothing compares.
        if (c.runs) {
            EXPECT_EQ(s.line_shown_in(every_other, c.repetition), c.line) << "repetition " << c.repetition;
        }
    }
    EXPECT_TRUE(s.runs_in(third, 3));
    EXPECT_FALSE(s.runs_in(third, 2));
    // The second cue's line falls between the first cue's 2 and 4, so the two cues draw on one
    // count.
    EXPECT_EQ(s.line_shown_in(third, 3), 3);
}

// The copies of a folded step in a group each show their own line where they share a cue.
TEST(Narration, EachCopyOfAFoldedStepNumbersItsCueApart) {
    // `2x` unfolds into two steps inside the group. Numbers go through the steps first and then
    // the repetitions: 1 and 2 in the first round, 3 and 4 in the second.
    const MissionScript s = parse_mission_script("mission 7\nbar 10\nclosing ground\nphase 0 bar 0\n"
                                                 "  repeat 1..2\n    2x G | [1,2: M(tip)]\n  end\n  G | END\n",
                                                 "07.mission", shipped_spawns());
    const auto& group = std::get<RepeatGroup>(s.phases[0].items[0]);
    ASSERT_EQ(group.steps.size(), 2u);
    const Code& first = s.codes_of(group.steps[0].after)[0];
    const Code& second = s.codes_of(group.steps[1].after)[0];
    EXPECT_EQ(s.line_shown_in(first, 1), 1);
    EXPECT_EQ(s.line_shown_in(second, 1), 2);
    EXPECT_EQ(s.line_shown_in(first, 2), 3);
    EXPECT_EQ(s.line_shown_in(second, 2), 4);
}

// A script and the whole message it must bring, in the form file:line:column: reason, with lines
// and columns counted from 1.
struct Broken {
    const char* text;
    const char* message;
};

class BrokenScript : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenScript, IsRefusedWithItsPlace) {
    try {
        parse_mission_script(GetParam().text, "07.mission", shipped_spawns());
        // Reached only if the parser raised nothing. FAIL records the failure and returns, so it
        // does not land in the handler below.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}


// Places can be checked by counting: in `  G m1 | + X9` the X is the twelfth character, hence
// 5:12. In the last case 2000 repetitions of a doubled step make 4000 steps, over the 3600
// allowed, and the step inside the group is named.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenScript, ::testing::Values(
    Broken{"mission 7\nbar ten\n", "07.mission:2:5: expected a whole number, found 'ten'"},
    Broken{"mission 7\ncolour red\n", "07.mission:2:1: unknown header 'colour'"},
    Broken{"mission 7\nbar 10\nclosing ground\nphase 0 bar 0\n  G m1 | + X9\n  END\n", "07.mission:5:12: unknown code 'X9'"},
    Broken{"mission 7\nbar 10\nclosing ground\nphase 0 bar 0\n  G m1 + \n  END\n", "07.mission:5:3: a step reads: codes before the wait | codes after it"},
    Broken{"mission 7\nbar 10\nclosing ground\nphase 0 bar 0\n  m1 | +\n  END\n", "07.mission:5:3: a step places exactly one terrain tile (G, g or W) before its wait"},
    Broken{"mission 7\nbar 10\nclosing ground\nphase 0 bar 0\n  G | M(gossip)\n  END\n", "07.mission:5:9: no narration kind is called 'gossip'"},
    Broken{"mission 7\nbar 10\nclosing ground\nphase 0 bar 0\n  repeat 1..3\n  G | +\n  END\n", "07.mission:5:1: the repeat group is not closed with 'end'"},
    Broken{"mission 7\nbar 10\nclosing ground\nphase 0 bar 0\n  G | + [2: M(tip)\n  END\n", "07.mission:5:9: a cue opened with '[' is not closed with ']'"},
    Broken{"mission 7\nbar 10\nclosing ground\nphase 0 bar 0\n  G | +\nphase 2\n  END\n", "07.mission:6:7: expected phase 1"},
    Broken{"mission 7\nbar 10\nclosing ground\nphase 0 bar 0\n  G | +\n", "07.mission:5:1: END stands once, last in the script's last step"},
    Broken{"mission 7\nbar 10\nclosing ground\nphase 0 bar 0\n  G | +\n  repeat 1..2\n    g | END\n  end\n",
           "07.mission:7:1: END stands once, last in the script's last step"},
    Broken{"mission 7\nbar 10\nclosing ground\nphase 0 bar 0\n  repeat 1..2000\n    2x G | +\n  end\n  END\n", "07.mission:6:5: a mission runs at most 3600 steps"}));

// Works on a temporary copy, so the shipped files that other tests load stay as they are. One file
// of each format gets the mark, the narration table and a script.
TEST(MissionLibrary, ReadsFilesThatBeginWithAByteOrderMark) {
    const TempFolder copy("sortie-test");
    std::filesystem::copy(assets_beside_executable() + "missions", copy.path(), std::filesystem::copy_options::recursive);
    for (const char* name : {"/narration.tsv", "/data/01.mission"}) {
        std::ifstream in(copy.path() + name);
        // The whole file must be in memory before the next line, because opening the same path for
        // writing empties it.
        const std::string text(std::istreambuf_iterator<char>(in), {});
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the library loads it.
        std::ofstream(copy.path() + name) << "\xEF\xBB\xBF" << text;
    }
    const MissionLibrary lib = MissionLibrary::load(copy.path() + "/", shipped_spawns());
    ASSERT_NE(lib.find(1), nullptr);
    EXPECT_EQ(lib.find(1)->steps_per_phase(), shipped().find(1)->steps_per_phase());
}

TEST(MissionLibrary, NamesTheFileOfABrokenScript) {
    EXPECT_THROW(
        {
            try {
                MissionLibrary::load("/nonexistent/", shipped_spawns());
            } catch (const ContentError& e) {
                // The narration is the file named, so its absence is met before any script's. An
                // unreadable file is given the place 1:1.
                EXPECT_NE(std::string(e.what()).find("/nonexistent/narration.tsv:1:1: cannot read the file"), std::string::npos);
                // Thrown again so that EXPECT_THROW sees it. Swallowed here, the exception would
                // count as never thrown.
                throw;
            }
        },
        ContentError);
    try {
        Narration::parse("mission\tline\tkind\ttext\n1\t1\tgossip\tHello there, pilot.\n", "n.tsv");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "n.tsv:2:5: no narration kind is called 'gossip'");
    }
}

}  // namespace
}  // namespace sortie
