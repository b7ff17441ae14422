// Replays: a recorded run of mission 1 plays back to the very same trace, pinned by its hash.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "headless/asset_paths.h"
#include "headless/replay.h"
#include "headless/temp_folder.h"

namespace sortie {
namespace {

// FNV-1a over every trace line and its line end.
struct TraceHash {
    std::uint64_t value = 14695981039346656037ull;
    std::size_t lines = 0;
    void add(const std::string& line) {
        for (unsigned char c : line + "\n") value = (value ^ c) * 1099511628211ull;
        ++lines;
    }
};

std::string hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

TEST(Replay, TheRecordedMission1PlaysBackToItsTrace) {
    std::ifstream in(std::string(SORTIE_TEST_DATA) + "/mission1.replay");
    ASSERT_TRUE(in) << "tests/data/mission1.replay";
    TraceHash hash;
    play_replay(in, "mission1.replay", assets_beside_executable(), [&](const std::string& line) { hash.add(line); });
    // A change to the game's rules, its scripts or its prefabs changes this on purpose: check
    // the change, then record the run anew (see README) and put the new hash here.
    EXPECT_EQ(hex(hash.value), "975a8cee0046ae61") << "actual hash " << hex(hash.value) << " over " << hash.lines << " lines";
}

// A run recorded while it is played, then played back: the same trace, line for line.
struct RecordedRun {
    const char* name;
    std::uint64_t seed;
    const char* scenario;
};

class ARecordedRun : public ::testing::TestWithParam<RecordedRun> {};

TEST_P(ARecordedRun, PlaysBackToTheSameTrace) {
    TempFolder folder("sortie-test");
    SimOptions options;
    options.seed = GetParam().seed;
    options.data_dir = folder.path();
    options.assets_dir = assets_beside_executable();
    std::ostringstream recording;
    TraceHash live;
    {
        Simulator sim(options);
        sim.set_trace([&](const std::string& line) { live.add(line); });
        sim.record_to(recording);
        sim.start();
        sim.run(Scenario::parse(GetParam().scenario, "test"));
        sim.finish_recording();
    }
    std::istringstream in(recording.str());
    TraceHash replayed;
    play_replay(in, "recording", options.assets_dir, [&](const std::string& line) { replayed.add(line); });
    EXPECT_EQ(replayed.lines, live.lines);
    EXPECT_EQ(hex(replayed.value), hex(live.value));
}

INSTANTIATE_TEST_SUITE_P(Cases, ARecordedRun, ::testing::Values(
    RecordedRun{"a_mission_dodged_then_untouchable", 5,
                "wait 2.5; press start; press missions; autopilot evade; press mission:1; wait 20; invulnerable on; tap; until-idle"},
    // A tap the moment the count-in is over comes at the very tick the pause began (the clock
    // stood still): played back, it must come after the count-in too, and climb.
    RecordedRun{"pauses_their_count_ins_a_quit_and_a_retry", 3,
                "wait 2.5; press start; press missions; autopilot hold; press mission:1; wait 6; "
                "press pause; wait 1; press music; press resume; wait 1.2167; tap; wait 3; press pause; tap; wait 4; "
                "press pause; press quit; wait 1; press retry; wait 2"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamagedReplay {
    const char* name;
    std::string text;
    const char* message;
};

class ADamagedReplay : public ::testing::TestWithParam<DamagedReplay> {};

TEST_P(ADamagedReplay, NamesItsLine) {
    std::istringstream in(GetParam().text);
    try {
        play_replay(in, "bad.replay", assets_beside_executable(), [](const std::string&) {});
        FAIL() << "played";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ADamagedReplay, ::testing::Values(
    DamagedReplay{"ticks_backwards", "sortie-replay 1\nseed 1\n150 press start\n120 tap\n", "bad.replay:4:1: the ticks go backwards"},
    DamagedReplay{"header_without_a_value", "sortie-replay 1\nads\n10 end\n", "bad.replay:2:1: expected 'ads none' or 'ads fake', found 'ads'"},
    DamagedReplay{"seed_without_a_value", "sortie-replay 1\nseed\n10 end\n", "bad.replay:2:1: expected 'seed N', found 'seed'"},
    DamagedReplay{"seed_not_a_number", "sortie-replay 1\nseed 1x\n10 end\n", "bad.replay:2:1: expected 'seed N', found 'seed 1x'"},
    DamagedReplay{"a_tick_no_run_reaches", "sortie-replay 1\n999999999999999 end\n",
                  "bad.replay:2:1: tick 999999999999999 is beyond the longest replay (864000)"},
    DamagedReplay{"a_huge_word_is_cut", "sortie-replay 1\n5 " + std::string(100000, 'x') + "\n",
                  "bad.replay:2:1: unknown input 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...' (100000 characters)"},
    DamagedReplay{"a_press_of_no_control", "sortie-replay 1\n5 press st\xF4rt\n", "bad.replay:2:1: no control is called 'st\xF4rt'"},
    DamagedReplay{"an_ad_event_no_scenario_gives", "sortie-replay 1\n5 ad reward coins\n",
                  "bad.replay:2:1: expected an ad event as a scenario gives it, found '5 ad reward coins'"},
    DamagedReplay{"not_a_replay", "sortie-replay 2\n", "bad.replay:1:1: not a replay (it starts 'sortie-replay 1')"},
    DamagedReplay{"no_end", "sortie-replay 1\n10 tap\n", "bad.replay:2:1: the replay has no 'end'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A replay that went through another system's editor: Windows line ends and a byte-order mark.
TEST(Replay, PlaysTheSameWithWindowsLineEnds) {
    std::ifstream in(std::string(SORTIE_TEST_DATA) + "/mission1.replay");
    ASSERT_TRUE(in);
    const std::string unix_text(std::istreambuf_iterator<char>(in), {});
    std::string windows_text = "\xEF\xBB\xBF";
    for (char c : unix_text) windows_text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    TraceHash a, b;
    std::istringstream unix_in(unix_text), windows_in(windows_text);
    play_replay(unix_in, "unix", assets_beside_executable(), [&](const std::string& line) { a.add(line); });
    play_replay(windows_in, "windows", assets_beside_executable(), [&](const std::string& line) { b.add(line); });
    EXPECT_EQ(hex(b.value), hex(a.value));
    EXPECT_GT(a.lines, 1000u);
}

}  // namespace
}  // namespace sortie
