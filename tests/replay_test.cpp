// Replays: a recorded run of mission 1 plays back to the very same trace, pinned by its hash.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/headless/asset_paths.h"
#include "platform/headless/replay.h"
#include "platform/headless/temp_folder.h"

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

TEST(Replay, RecordingAndPlayingBackGiveTheSameTrace) {
    TempFolder folder("sortie-test");
    SimOptions options;
    options.seed = 5;
    options.data_dir = folder.path();
    options.assets_dir = assets_beside_executable();
    std::ostringstream recording;
    TraceHash live;
    {
        Simulator sim(options);
        sim.set_trace([&](const std::string& line) { live.add(line); });
        sim.record_to(recording);
        sim.start();
        sim.run(Scenario::parse("wait 2.5; press start; press missions; autopilot evade; press mission:1; wait 20; "
                                "invulnerable on; tap; until-idle", "test"));
        sim.finish_recording();
    }
    std::istringstream in(recording.str());
    TraceHash replayed;
    play_replay(in, "recording", options.assets_dir, [&](const std::string& line) { replayed.add(line); });
    EXPECT_EQ(replayed.lines, live.lines);
    EXPECT_EQ(hex(replayed.value), hex(live.value));
}

TEST(Replay, ADamagedReplayNamesItsLine) {
    std::istringstream in("sortie-replay 1\nseed 1\n150 press start\n120 tap\n");
    try {
        play_replay(in, "bad.replay", assets_beside_executable(), [](const std::string&) {});
        FAIL();
    } catch (const ScenarioError& e) {
        EXPECT_EQ(std::string(e.what()), "bad.replay:4:1: the ticks go backwards");
    }
}

}  // namespace
}  // namespace sortie
