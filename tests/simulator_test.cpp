// sortie-sim as a program: its trace for a walk through the menus, and its exit codes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

struct SimRun {
    int status = 0;
    std::string out;
};

// Runs sortie-sim from beside this test with `args`, standard error joined to the output
// unless `keep_stderr_apart`.
SimRun sim(const std::string& args, bool keep_stderr_apart = false) {
    const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sortie-sim";
    SimRun r;
    FILE* pipe = popen((exe.string() + " " + args + (keep_stderr_apart ? " 2>/dev/null" : " 2>&1")).c_str(), "r");
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    r.status = WEXITSTATUS(pclose(pipe));
    return r;
}

TEST(SortieSim, TracesTheWalkFromTitleToMissionSelect) {
    const SimRun r = sim("-e 'wait 2.5; press start; press missions'");
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<nlohmann::ordered_json> events;
    std::size_t pos = 0;
    while (pos < r.out.size()) {
        const std::size_t end = r.out.find('\n', pos);
        events.push_back(nlohmann::ordered_json::parse(r.out.substr(pos, end - pos)));
        pos = end + 1;
    }
    auto count = [&](const char* ev) {
        return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e["ev"] == ev; });
    };
    EXPECT_EQ(count("modulate"), 16);
    bool saved = false;
    std::vector<std::string> labels;
    for (const auto& e : events) {
        if (e["ev"] == "save" && e["text"] == R"({"llc":0,"score":0,"musicsound":1,"gamesound":1})") saved = true;
        if (e["ev"] == "label" && e["label"] == "highscore") labels.push_back(e["text"]);
        EXPECT_TRUE(e.contains("t") && e.begin().key() == "t") << "every event starts with its time";
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(labels, (std::vector<std::string>{"Survival Highscore: 0", " "}));
}

TEST(SortieSim, TheFakeAdServiceReportsWhatTheScenarioAsksAndTheTraceStaysClean) {
    const SimRun r = sim("--ads fake -e 'ad network-error; wait 9'", true);
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<std::string> logs, calls;
    std::size_t pos = 0;
    while (pos < r.out.size()) {
        const std::size_t end = r.out.find('\n', pos);
        const auto e = nlohmann::json::parse(r.out.substr(pos, end - pos));  // every line is JSON
        if (e["ev"] == "log") logs.push_back(e["text"]);
        if (e["ev"] == "ad") calls.push_back(e["call"]);
        pos = end + 1;
    }
    EXPECT_EQ(logs, (std::vector<std::string>{"Network Error", "Trying to reconnect after: 8 seconds"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"initialize(true)", "load_interstitial(sortie-interstitial-unit)",
                                               "initialize(true)"}));
    EXPECT_EQ(sim("-e 'ad loaded'").status, 2) << "no ad service without --ads fake";
}

TEST(SortieSim, TheTraceGoesToAFileToStandardOutputOrNowhere) {
    const std::string walk = "-e 'wait 2.5; press start; press missions; invulnerable on; autopilot hold; press mission:1; wait 30'";
    const SimRun to_stdout = sim(walk, true);
    ASSERT_EQ(to_stdout.status, 0);
    const auto file = std::filesystem::temp_directory_path() / ("sortie-sim-trace-" + std::to_string(getpid()));
    ASSERT_EQ(sim("--trace " + file.string() + " " + walk).status, 0);
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    EXPECT_GT(written.size(), 10000u);
    EXPECT_EQ(written, to_stdout.out);
    const SimRun none = sim("--trace none " + walk);
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
}

// A byte that is not UTF-8 in a scenario's text reaches the ad log and the trace; the run goes on.
TEST(SortieSim, AStrayByteInAScenarioStopsNothing) {
    const SimRun r = sim("--ads fake -e \"$(printf 'ad reward \\377 5; wait 1')\"", true);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"text\":\"Reward: \xef\xbf\xbd, 5\""), std::string::npos) << r.out;
}

TEST(SortieSim, ABadScenarioExitsTwoWithItsPlace) {
    SimRun r = sim("-e 'wait 1; jump'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("-e:1:9: unknown command 'jump'"), std::string::npos) << r.out;

    r = sim("--trace /dev/null -e 'wait 1; press missions'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("-e:1:9: there is no 'missions' on the screen shown"), std::string::npos) << r.out;
}

}  // namespace
