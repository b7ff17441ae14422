// sortie-sim as a program: its trace for a walk through the menus, and its exit codes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/content_error.h"
#include "headless/asset_paths.h"
#include "headless/simulator.h"
#include "missions/mission_library.h"
#include "shipped_spawns.h"
#include "headless/temp_folder.h"

namespace {

// Runs the built sortie-sim program as a child process and judges it by its exit status and by
// what it prints, which is a trace of one JSON object to a line or a one-line complaint. sim() is
// the usual way in: it builds a shell command, reads the output to its end and returns both in
// this struct. Tests then parse the trace, search it as text or compare it whole. Files a run
// needs are made in temporary folders beforehand. The last test builds a Simulator inside this
// process instead, so that it can catch the exceptions themselves.
struct SimRun {
    int status = 0;
    std::string out;
};

// Runs sortie-sim from beside this test with `args`, standard error joined to the output
// unless `keep_stderr_apart`.
SimRun sim(const std::string& args, bool keep_stderr_apart = false) {
    // /proc/self/exe links to the running test binary, so the simulator is found beside it
    // whatever the working directory is.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sortie-sim";
    SimRun r;
    // popen hands the string to a shell, so `args` must be quoted for one: the single quotes
    // around a scenario keep its semicolons from ending the command.
    FILE* pipe = popen((exe.string() + " " + args + (keep_stderr_apart ? " 2>/dev/null" : " 2>&1")).c_str(), "r");
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    // pclose waits for the child and gives a wait status, not the exit code: on Linux an exit of 2
    // arrives as 512, and WEXITSTATUS turns it back into 2. The pipe has been read to its end by
    // then, so the child cannot be stuck on a full one.
    r.status = WEXITSTATUS(pclose(pipe));
    return r;
}

// Standard error is left joined to the output here, so a stray message would fail the JSON parse
// as well.
TEST(SortieSim, TracesTheWalkFromTitleToMissionSelect) {
    const SimRun r = sim("-e 'wait 2.5; press start; press missions'");
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<nlohmann::ordered_json> events;
    std::size_t pos = 0;
    while (pos < r.out.size()) {
        // The loop relies on a newline after every event: `end - pos` is the length without it,
        // and stepping to `end + 1` makes `pos` equal the size after the last line.
        const std::size_t end = r.out.find('\n', pos);
        events.push_back(nlohmann::ordered_json::parse(r.out.substr(pos, end - pos)));
        pos = end + 1;
    }
    auto count = [&](const char* ev) {
        return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e["ev"] == ev; });
    };
    // One modulate event is expected for each mission, and the number comes from the shipped
    // library, so adding a mission needs no change here.
    const int missions = sortie::shipped_missions().count();
    EXPECT_EQ(count("modulate"), missions);
    bool saved = false;
    std::vector<std::string> labels;
    for (const auto& e : events) {
        // The event's kind is tested first because operator[] on a const JSON object requires the
        // key to exist, and "text" or "label" is read only from events that carry it.
        if (e["ev"] == "save" && e["text"] == R"({"llc":0,"score":0,"musicsound":1,"gamesound":1})") saved = true;
        if (e["ev"] == "label" && e["label"] == "highscore") labels.push_back(e["text"]);
        // The events are ordered_json, which keeps keys in the order they were written; plain json
        // sorts them, and begin() would then say nothing about the trace.
        EXPECT_TRUE(e.contains("t") && e.begin().key() == "t") << "every event starts with its time";
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(labels, (std::vector<std::string>{"Survival Highscore: 0", " "}));
}

// The campaign is what the missions folder holds: a copy of the game with a 17th script and its
// narration rows, and nothing else added, has a 17th tile that opens once mission 16 is cleared,
// and the mission plays to its pass.
TEST(SortieSim, AMissionAddedAsDataIsATileThatOpensAndPlays) {
    namespace fs = std::filesystem;
    // The program is copied along with the assets because the run names no assets folder: it has
    // to pick up the changed ones beside itself.
    const sortie::TempFolder copy("sortie-campaign");
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    fs::copy_file(here / "sortie-sim", fs::path(copy.path()) / "sortie-sim");
    fs::copy(here / "assets", fs::path(copy.path()) / "assets", fs::copy_options::recursive);
    const fs::path missions = fs::path(copy.path()) / "assets" / "missions";
    auto read = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Mission 16's script and lines, as mission 17's.
    std::string script = read(missions / "data" / "16.mission");
    // The newlines in the search make it match the whole line and no longer number; with them the
    // text is 12 characters long. A script without that line would make replace throw.
    script.replace(script.find("\nmission 16\n"), 12, "\nmission 17\n");
    std::ofstream(missions / "data" / "17.mission") << script;
    // Opened to append, while the loop below walks a copy of the table read beforehand, so the
    // rows it adds are not read again.
    std::ofstream table(missions / "narration.tsv", std::ios::app);
    std::istringstream rows(read(missions / "narration.tsv"));
    for (std::string row; std::getline(rows, row);) {
        // Swaps the mission number and marks the last column, keeping the columns between:
        // "16\ta\tb" has its last tab at 4, so substr(2, 2) is "\ta" and the new row is
        // "17\ta\tSeventeen: b".
        if (row.rfind("16\t", 0) == 0) table << "17" << row.substr(2, row.rfind('\t') - 2) << "\tSeventeen: " << row.substr(row.rfind('\t') + 1) << "\n";
    }
    // The stream lives to the end of the test, so it must be closed here for the child to find the
    // new rows on disk.
    table.close();

    const sortie::TempFolder data("sortie-campaign-data");
    // With llc at 15, mission 16 can be played and 17 is still locked, which puts the unlocking
    // inside the run.
    std::ofstream(data.path() + "/data.json") << R"({"llc":15,"score":0,"musicsound":1,"gamesound":1})";
    // Mission 17 is pressed twice: once while its tile is locked, and again after until-idle has
    // let mission 16 finish.
    const std::string run = (fs::path(copy.path()) / "sortie-sim").string() + " --data-dir " + data.path() +
                            " -e 'wait 2.5; press start; press missions; invulnerable on; press mission:17; press mission:16; until-idle;"
                            " press mission:17; until-idle' 2>&1";
    FILE* pipe = popen(run.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) out.append(buf.data(), n);
    ASSERT_EQ(WEXITSTATUS(pclose(pipe)), 0) << out.substr(0, 2000);
    EXPECT_NE(out.find(R"("control":"mission17","alpha":0.5)"), std::string::npos) << "locked until 16 is cleared";
    EXPECT_NE(out.find(R"("control":"mission17","alpha":1.0)"), std::string::npos) << "opened by 16's pass";
    EXPECT_NE(out.find("Seventeen: "), std::string::npos) << "its own narration";
    // The save event carries the saved JSON as a string inside JSON, so in the raw output its
    // quotes have backslashes before them.
    EXPECT_NE(out.find(R"({\"llc\":17,)"), std::string::npos) << "and its pass is saved";
}

// Standard error is kept apart so that the parse below tests standard output alone.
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
    // The wait of 9 seconds outlasts the 8 second delay named in the log, so the reconnection, the
    // second initialize(true), falls within the run.
    EXPECT_EQ(logs, (std::vector<std::string>{"Network Error", "Trying to reconnect after: 8 seconds"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"initialize(true)", "load_interstitial(sortie-interstitial-unit)",
                                               "initialize(true)"}));
    EXPECT_EQ(sim("-e 'ad loaded'").status, 2) << "no ad service without --ads fake";
}

// The same walk is run three times, and comparing the file with standard output byte for byte
// needs a run that repeats exactly.
TEST(SortieSim, TheTraceGoesToAFileToStandardOutputOrNowhere) {
    const std::string walk = "-e 'wait 2.5; press start; press missions; invulnerable on; autopilot hold; press mission:1; wait 30'";
    const SimRun to_stdout = sim(walk, true);
    ASSERT_EQ(to_stdout.status, 0);
    const auto file = std::filesystem::temp_directory_path() / ("sortie-sim-trace-" + std::to_string(getpid()));
    ASSERT_EQ(sim("--trace " + file.string() + " " + walk).status, 0);
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    // Without a least size, two empty traces would pass as equal.
    EXPECT_GT(written.size(), 10000u);
    EXPECT_EQ(written, to_stdout.out);
    const SimRun none = sim("--trace none " + walk);
    EXPECT_EQ(none.status, 0);
    // Standard error is joined in this run, so an empty string means that both streams stayed
    // silent.
    EXPECT_EQ(none.out, "");
}

// A byte that is not UTF-8 in a scenario's text reaches the ad log and the trace; the run goes on.
TEST(SortieSim, AStrayByteInAScenarioStopsNothing) {
    // The double quotes let the shell run printf, which turns the octal \377 into the single byte
    // 0xFF before sortie-sim sees the argument.
    const SimRun r = sim("--ads fake -e \"$(printf 'ad reward \\377 5; wait 1')\"", true);
    EXPECT_EQ(r.status, 0);
    // The bytes EF BF BD are U+FFFD, the replacement character, in UTF-8: the stray byte is
    // replaced, not dropped.
    EXPECT_NE(r.out.find("\"text\":\"Reward: \xef\xbf\xbd, 5\""), std::string::npos) << r.out;
}

TEST(SortieSim, ABadScenarioExitsTwoWithItsPlace) {
    SimRun r = sim("-e 'wait 1; jump'");
    EXPECT_EQ(r.status, 2);
    // The place is line and column, both counted from one: "wait 1; " takes eight characters, so
    // the faulty command starts at column 9.
    EXPECT_NE(r.out.find("-e:1:9: unknown command 'jump'"), std::string::npos) << r.out;

    // This command is well formed and fails on the screen it meets, since the walk to the missions
    // button needs "press start" first.
    r = sim("--trace /dev/null -e 'wait 1; press missions'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("-e:1:9: there is no 'missions' on the screen shown"), std::string::npos) << r.out;
}

// What sortie-sim is given on its command line, wrong: each exits 2 with one line saying what.
struct BadArguments {
    // Becomes part of the test's name, for which GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    // SCRATCH, here and in `message`, is replaced by the scratch folder's path, which holds the
    // process id and so is known only at run time.
    std::string args;
    const char* message;
};

class SortieSimArguments : public ::testing::TestWithParam<BadArguments> {};

TEST_P(SortieSimArguments, ExitTwoWithAMessage) {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / ("sortie-sim-args-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    std::ofstream(scratch / "a-file") << "wait 1\n";
    ::mkfifo((scratch / "a-fifo").c_str(), 0600);  // no writer will ever come
    // resize_file needs a file that exists, so an empty one is made first.
    std::ofstream(scratch / "huge").close();
    // The shift is done in uintmax_t because 2 << 30 is 2147483648, one more than a 32-bit int can
    // hold.
    std::filesystem::resize_file(scratch / "huge", std::uintmax_t{2} << 30);  // 2 GB, sparse: nothing is written
    std::string args = GetParam().args;
    // Seven is the length of SCRATCH. The loop ends because each turn removes one, which holds as
    // long as the temporary path does not contain that word.
    for (std::size_t at; (at = args.find("SCRATCH")) != std::string::npos;) args.replace(at, 7, scratch.string());
    const SimRun r = sim(args);
    std::filesystem::remove_all(scratch);
    EXPECT_EQ(r.status, 2) << r.out;
    std::string expected = GetParam().message;
    for (std::size_t at; (at = expected.find("SCRATCH")) != std::string::npos;) expected.replace(at, 7, scratch.string());
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), expected);
}

// The closing lambda names the cases after their `name`. In the last case two dashes and 100000
// letters make the 100002 characters of the message.
INSTANTIATE_TEST_SUITE_P(Cases, SortieSimArguments, ::testing::Values(
    BadArguments{"data_dir_is_a_file", "--data-dir SCRATCH/a-file -e 'wait 3'",
                 "sortie-sim: --data-dir 'SCRATCH/a-file' is not a folder and cannot be made one"},
    BadArguments{"scenario_is_a_folder", "--scenario SCRATCH", "sortie-sim: cannot read scenario 'SCRATCH': it is a folder"},
    BadArguments{"replay_is_a_folder", "--replay SCRATCH", "sortie-sim: cannot read replay 'SCRATCH': it is a folder"},
    // Odd files are refused at once: one that never ends, one that waits for a writer.
    BadArguments{"scenario_never_ends", "--scenario /dev/zero", "sortie-sim: cannot read scenario '/dev/zero': not a regular file"},
    BadArguments{"scenario_too_large", "--scenario SCRATCH/huge", "sortie-sim: cannot read scenario 'SCRATCH/huge': larger than 64 MB"},
    BadArguments{"replay_is_a_fifo", "--replay SCRATCH/a-fifo", "sortie-sim: cannot read replay 'SCRATCH/a-fifo': not a regular file"},
    // A fault in the replay given is the caller's (2); one in the game's content would be 1.
    BadArguments{"replay_damaged", "--replay SCRATCH/a-file", "SCRATCH/a-file:1:1: not a replay (it starts 'sortie-replay 1')"},
    BadArguments{"a_huge_option_is_cut", "--" + std::string(100000, 'x'),
                 "sortie-sim: unknown option '--xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...' (100002 characters)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SortieSim, MakesADataFolderThatIsNotThereYetAndSavesInIt) {
    // Two levels, new/folder, are missing after the clearing below, so the program has to make the
    // parent as well.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / ("sortie-sim-new-" + std::to_string(::getpid()));
    std::filesystem::remove_all(scratch);
    const SimRun r = sim("--trace /dev/null --data-dir " + (scratch / "new" / "folder").string() + " -e 'wait 3'");
    const bool saved = std::filesystem::is_regular_file(scratch / "new" / "folder" / "data.json");
    std::filesystem::remove_all(scratch);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(saved);
}

TEST(SortieSim, AScenarioFileMayBeginWithAByteOrderMark) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("sortie-sim-bom-" + std::to_string(::getpid()) + ".scn");
    // The text starts with the UTF-8 byte order mark and has CRLF line ends, so both are tried at
    // once. A hex escape runs on over hex digits, and the "w" of "wait" ends it.
    std::ofstream(file) << "\xEF\xBB\xBFwait 2.5\r\npress start\r\n";
    const SimRun r = sim("--scenario " + file.string(), true);
    std::filesystem::remove(file);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(R"("ev":"input","kind":"press","control":"start")"), std::string::npos) << r.out;
}

TEST(Simulator, RefusesPrefabsWithoutOneTheGameSpawns) {
    const std::filesystem::path assets = std::filesystem::temp_directory_path() / ("sortie-sim-assets-" + std::to_string(::getpid()));
    std::filesystem::remove_all(assets);
    std::filesystem::copy(sortie::assets_beside_executable(), assets, std::filesystem::copy_options::recursive);
    std::string text;
    {
        // The inner block closes this stream before the same file is opened for writing.
        std::ifstream in(assets / "prefabs.json");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The quotes and colon, nine characters in all, make this match the key and not a longer name
    // or a value.
    text.replace(text.find("\"Bunker\":"), 9, "\"Bunker2\":");
    std::ofstream(assets / "prefabs.json") << text;
    sortie::TempFolder data("sortie-test");
    sortie::SimOptions options;
    options.data_dir = data.path();
    options.assets_dir = assets.string() + "/";
    // The first script that spawns it says where (tests/content_errors_test.cpp has the line);
    // the game's own list is checked after the scripts, for what no script names.
    std::string file, message, listed;
    // If nothing is thrown the strings stay empty, and the comparisons at the end fail.
    try {
        sortie::Simulator sim(options);
    } catch (const sortie::ContentError& e) {
        file = e.file;
        message = e.message;
    }
    try {
        // Called directly because the constructor above has already stopped at the script. It
        // pairs the shipped spawns with the altered prefabs.
        sortie::Main2D::check_prefabs(sortie::shipped_spawns(), sortie::PrefabLibrary::load(options.assets_dir + "prefabs.json"), options.assets_dir + "prefabs.json");
    } catch (const sortie::ContentError& e) {
        listed = e.what();
    }
    std::filesystem::remove_all(assets);
    EXPECT_EQ(file, options.assets_dir + "missions/data/09.mission");
    EXPECT_EQ(message, "no prefab 'Bunker' in " + options.assets_dir + "prefabs.json, which BU spawns");
    EXPECT_EQ(listed, "damaged asset: " + options.assets_dir + "prefabs.json: no prefab 'Bunker', which the game spawns");
}

}  // namespace
