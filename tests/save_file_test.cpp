// The save file: what the game reads from data.json in its many shapes, and how it writes it.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/storage.h"
#include "headless/scenario.h"

#include "game_fixture.h"

namespace sortie {
namespace {

struct ReadCase {
    const char* name;
    const char* file;    // nullptr: no file at all
    double llc, score, musicsound, gamesound;
};

class SaveFileRead : public GameFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SaveFileRead, LoadsTheValuesThePlayerLeft) {
    const ReadCase& c = GetParam();
    if (c.file) write_save(c.file);
    boot();
    main().load_game();
    EXPECT_EQ(main().llc, c.llc);
    EXPECT_EQ(main().score, c.score);
    EXPECT_EQ(main().musicsound, c.musicsound);
    EXPECT_EQ(main().gamesound, c.gamesound);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFileRead, ::testing::Values(
    ReadCase{"no_file", nullptr, 0, 0, 1, 1},
    ReadCase{"only_llc", R"({"llc":5})", 5, 0, 1, 1},
    ReadCase{"other_order_and_spacing", "{ \"gamesound\" : 0,\n  \"score\":57 ,\"llc\": 3, \"musicsound\":1 }", 3, 57, 1, 0},
    ReadCase{"extra_keys", R"({"llc":2,"score":9,"musicsound":0,"gamesound":1,"name":"ace","v":[1]})", 2, 9, 0, 1},
    ReadCase{"whole_valued_real", R"({"llc":3.0,"score":12.0,"musicsound":1,"gamesound":1})", 3, 12, 1, 1},
    ReadCase{"out_of_range_switch_kept", R"({"musicsound":2})", 0, 0, 2, 1},
    ReadCase{"not_a_number_takes_default", R"({"llc":"7","score":null,"musicsound":true,"gamesound":[1]})", 0, 0, 1, 1},
    ReadCase{"too_large_takes_default", R"({"llc":1e30,"score":-1e30})", 0, 0, 1, 1},
    // Values the game cannot mean take their own default; the rest of the file is kept.
    ReadCase{"negative_count_takes_default", R"({"llc":-1,"score":-5,"musicsound":0,"gamesound":-1})", 0, 0, 0, 1},
    ReadCase{"beyond_a_double_takes_default", R"({"llc":1e400,"score":57,"musicsound":0,"gamesound":-1e400})", 0, 57, 0, 1},
    ReadCase{"number_like_text_left_alone", R"({"name":"1e400 \"-1e999","llc":4})", 4, 0, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, FirstStartWritesTheDefaultsOnOneLine) {
    boot();
    wait(2);
    EXPECT_EQ(read_file("data.json"), R"({"llc":0,"score":0,"musicsound":1,"gamesound":1})" "\n");
    EXPECT_FALSE(read_file("data.json.tmp")) << "the temporary file is renamed over the save";
}

TEST_F(GameFixture, SavesWriteExactlyTheFourKeysInTheirOrder) {
    write_save("{\"name\":\"ace\", \"gamesound\":0, \"llc\":4, \"score\":12.0}");
    boot();
    wait(2);
    EXPECT_EQ(read_file("data.json"), R"({"llc":4,"score":12,"musicsound":1,"gamesound":0})" "\n");
}

struct DamagedCase {
    const char* name;
    const char* file;
};

class DamagedSave : public GameFixture, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSave, StartsFromDefaultsAndKeepsTheDamagedFileBeside) {
    write_save(GetParam().file);
    boot();
    ::testing::internal::CaptureStderr();
    wait(2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("data.json"), std::string::npos) << "one line on stderr names the file";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(read_file("data.json.bad"), GetParam().file);
    EXPECT_EQ(read_file("data.json"), R"({"llc":0,"score":0,"musicsound":1,"gamesound":1})" "\n");
    EXPECT_EQ(main().llc, 0);
    EXPECT_EQ(main().musicsound, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSave, ::testing::Values(
    DamagedCase{"empty", ""},
    DamagedCase{"cut_short", R"({"llc":3,"sco)"},
    DamagedCase{"not_json", "llc=3"},
    DamagedCase{"json_but_not_an_object", "[3, 57, 1, 0]"},
    DamagedCase{"nan_is_not_json", R"({"llc":NaN,"score":3})"},
    DamagedCase{"infinity_is_not_json", R"({"llc":Infinity})"}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr const char* kDefaults = R"({"llc":0,"score":0,"musicsound":1,"gamesound":1})" "\n";

// Each start that finds a damaged save keeps it: the newest as data.json.bad, older ones moved on
// to .bad.1 and beyond, five in all, the oldest dropped first.
TEST(DamagedCopies, EveryOneIsKeptUpToFiveTheOldestDroppedFirst) {
    TempFolder temp("sortie-test");
    const std::string folder = temp.path();
    auto read = [&](const std::string& name) -> std::optional<std::string> {
        std::ifstream in(folder + "/" + name);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (int start = 1; start <= 7; ++start) {
        std::ofstream(folder + "/data.json") << "damaged " << start;
        SimOptions options;
        options.data_dir = folder;
        options.assets_dir = assets_beside_executable();
        Simulator sim(options);
        sim.start();
        ::testing::internal::CaptureStderr();
        sim.run_ticks(ticks_for(2));
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(read("data.json.bad"), "damaged 7");
    EXPECT_EQ(read("data.json.bad.1"), "damaged 6");
    EXPECT_EQ(read("data.json.bad.4"), "damaged 3");
    EXPECT_FALSE(read("data.json.bad.5")) << "five copies at most";
    EXPECT_EQ(read("data.json"), kDefaults);
}

// A whole save followed by stray bytes (a second line, zeros a crash left at the end) is the
// player's save: it is read, said on stderr, and the next save writes it clean.
struct StrayCase {
    const char* name;
    std::string file;
};

class StrayBytes : public GameFixture, public ::testing::WithParamInterface<StrayCase> {};

TEST_P(StrayBytes, TheWholeSaveBeforeThemIsRead) {
    write_save(GetParam().file);
    boot();
    ::testing::internal::CaptureStderr();
    wait(2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("stray bytes"), std::string::npos) << err;
    EXPECT_EQ(main().llc, 7);
    EXPECT_EQ(main().score, 30);
    EXPECT_FALSE(read_file("data.json.bad")) << "nothing was damaged";
    EXPECT_EQ(read_file("data.json"), R"({"llc":7,"score":30,"musicsound":1,"gamesound":0})" "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, StrayBytes, ::testing::Values(
    StrayCase{"a_second_save_appended", R"({"llc":7,"score":30,"musicsound":1,"gamesound":0})" "\n" R"({"llc":1})" "\n"},
    StrayCase{"zeros_after_it", std::string(R"({"llc":7,"score":30,"gamesound":0, "n":"}{"})" "\n") + std::string(40, '\0')},
    StrayCase{"a_cut_copy_after_it", R"( {"llc":7,"score":30,"gamesound":0}{"llc":3,"sc)"}),
    [](const auto& info) { return std::string(info.param.name); });

ino_t inode_of(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A second name for the file as it is now, so that its inode number stays taken: a file written
// anew under the first name then has another.
void hold_inode(const std::string& path) { std::filesystem::create_hard_link(path, path + ".witness"); }

TEST_F(GameFixture, AFailedWriteKeepsTheOldFileAndTellsOnce) {
    write_save(R"({"llc":6,"score":40,"musicsound":1,"gamesound":1})");
    boot();
    wait(2);
    ASSERT_TRUE(press("start"));
    // The data folder gone from under the game, as a removed card or a full disk would fail it.
    const std::string away = folder + ".away";
    std::filesystem::rename(folder, away);
    const std::size_t saves_before = events("save").size();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(press("music"));  // music off: a save that fails
    ASSERT_TRUE(press("music"));  // and another
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::filesystem::rename(away, folder);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("cannot save"), std::string::npos) << err;
    EXPECT_EQ(events("save").size(), saves_before) << "a save that reached no disk is not traced";
    EXPECT_EQ(main().llc, 6);
    EXPECT_EQ(read_file("data.json"), R"({"llc":6,"score":40,"musicsound":1,"gamesound":1})" "\n");

    ASSERT_TRUE(press("sound"));  // the next save writes every value again
    EXPECT_EQ(read_file("data.json"), R"({"llc":6,"score":40,"musicsound":1,"gamesound":0})" "\n");
    EXPECT_EQ(events("save").size(), saves_before + 1);
}

TEST_F(GameFixture, ASaveThatWouldNotChangeTheFileLeavesTheDiskAlone) {
    write_save(kDefaults);
    hold_inode(folder + "/data.json");
    const ino_t before = inode_of(folder + "/data.json");
    boot();
    wait(2);  // both switch handlers save the values the file already holds
    EXPECT_EQ(events("save").size(), 2u) << "the trace still records both saves";
    EXPECT_EQ(inode_of(folder + "/data.json"), before) << "the file was replaced with the same text";

    ASSERT_TRUE(press("start"));
    ASSERT_TRUE(press("music"));  // a change is written, by a rename over the old file
    EXPECT_NE(inode_of(folder + "/data.json"), before);
    EXPECT_EQ(read_file("data.json"), R"({"llc":0,"score":0,"musicsound":0,"gamesound":1})" "\n");
}

// A data.json that is a link (how sync tools and dotfile managers keep a save) is written through:
// the link stays, and its target, wherever it is, holds the save.
struct LinkCase {
    const char* name;
    const char* link;    // as the link names its target; FOLDER for the data folder
    const char* target;  // where that is, below the data folder
    bool target_there;
};

class LinkedSave : public GameFixture, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedSave, IsWrittenThroughTheLink) {
    const LinkCase& c = GetParam();
    std::filesystem::create_directories(folder + "/synced/deep");
    std::filesystem::create_symlink("deep/save.json", folder + "/synced/hop.json");
    if (c.target_there) std::ofstream(folder + "/" + c.target) << R"({"llc":4,"score":8,"musicsound":1,"gamesound":1})";
    std::string link = c.link;
    if (link.rfind("FOLDER", 0) == 0) link.replace(0, 6, folder);
    std::filesystem::create_symlink(link, folder + "/data.json");
    boot();
    wait(2);
    ASSERT_TRUE(press("start"));
    ASSERT_TRUE(press("music"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/data.json")) << "the link was replaced by a file";
    EXPECT_EQ(read_file(c.target), c.target_there ? R"({"llc":4,"score":8,"musicsound":0,"gamesound":1})" "\n"
                                                  : R"({"llc":0,"score":0,"musicsound":0,"gamesound":1})" "\n");
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkedSave, ::testing::Values(
    LinkCase{"absolute", "FOLDER/synced/deep/save.json", "synced/deep/save.json", true},
    LinkCase{"relative", "synced/deep/save.json", "synced/deep/save.json", true},
    LinkCase{"a_link_to_a_link", "synced/hop.json", "synced/deep/save.json", true},
    LinkCase{"target_not_there_yet", "synced/deep/new.json", "synced/deep/new.json", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, APlantedLinkIsNeverFollowed) {
    std::ofstream(folder + "/elsewhere") << "keep me";
    std::filesystem::create_symlink(folder + "/elsewhere", folder + "/data.json.tmp");
    boot();
    wait(2);
    EXPECT_EQ(read_file("elsewhere"), "keep me");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder + "/data.json")));
    EXPECT_EQ(read_file("data.json"), kDefaults);
}

// A save file the game cannot read, or cannot set aside, may hold the player's progress.
struct HeldCase {
    const char* name;
    void (*plant)(const std::string& folder);
    bool needs_permissions;  // a mode the superuser reads through
};

// The superuser reads through any file's mode. While one of these lives, this thread sets aside the
// two powers that let it, so a file of mode 000 is as unreadable to it as to anyone else.
class WithoutReadingThroughModes {
public:
    WithoutReadingThroughModes() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutReadingThroughModes() {
        if (active_) ::syscall(SYS_capset, &header_, saved_);
    }
    WithoutReadingThroughModes(const WithoutReadingThroughModes&) = delete;
    WithoutReadingThroughModes& operator=(const WithoutReadingThroughModes&) = delete;
    bool active() const { return active_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

class HeldSave : public GameFixture, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldSave, IsNeverWrittenOverWhileTheGameRuns) {
    std::optional<WithoutReadingThroughModes> as_anyone;
    if (GetParam().needs_permissions && ::geteuid() == 0) {
        as_anyone.emplace();
        ASSERT_TRUE(as_anyone->active()) << "cannot set aside the superuser's power to read any file";
    }
    GetParam().plant(folder);
    const auto listing = [this] {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto files_before = listing();
    const std::optional<std::string> text_before = read_file("data.json");
    boot();
    ::testing::internal::CaptureStderr();
    wait(2);
    ASSERT_TRUE(press("start"));
    ASSERT_TRUE(press("music"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("data.json"), std::string::npos) << err;
    EXPECT_NE(err.find("nothing will be saved"), std::string::npos) << err;
    EXPECT_TRUE(events("save").empty()) << "nothing reached the disk";
    EXPECT_EQ(main().musicsound, 0) << "the game plays on with its values in memory";
    EXPECT_EQ(read_file("data.json"), text_before);
    auto files_after = listing();
    std::erase(files_after, "data.json.lock");
    EXPECT_EQ(files_after, files_before);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldSave, ::testing::Values(
    HeldCase{"a_folder_in_its_place",
             [](const std::string& f) {
                 std::filesystem::create_directories(f + "/data.json/inside");
             }, false},
    HeldCase{"damaged_and_cannot_be_set_aside",
             [](const std::string& f) {
                 std::ofstream(f + "/data.json") << R"({"llc":9,"sco)";
                 // Every name a damaged copy could take is a folder that no rename can replace.
                 for (const char* name : {".bad", ".bad.1", ".bad.2", ".bad.3", ".bad.4"}) {
                     std::filesystem::create_directories(f + "/data.json" + name + "/inside");
                 }
             }, false},
    // Odd files: read as they are, they would hang the game or fill its memory.
    HeldCase{"a_fifo_that_no_one_writes",
             [](const std::string& f) { ::mkfifo((f + "/data.json").c_str(), 0600); }, false},
    HeldCase{"a_link_to_a_device_that_never_ends",
             [](const std::string& f) { std::filesystem::create_symlink("/dev/zero", f + "/data.json"); }, false},
    HeldCase{"larger_than_any_save",
             [](const std::string& f) {
                 std::ofstream(f + "/data.json") << R"({"llc":9,"score":0,"musicsound":1,"gamesound":1})" << std::string(70000, ' ');
             }, false},
    HeldCase{"not_readable_by_this_user",
             [](const std::string& f) {
                 std::ofstream(f + "/data.json") << R"({"llc":9,"score":0,"musicsound":1,"gamesound":1})";
                 std::filesystem::permissions(f + "/data.json", std::filesystem::perms::none);
             }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Closing the window, a kill, or a phone dropping the tab while MISSION PASSED shows must not lose
// the mission: it is on disk the moment the card shows, while the game raises its own count, and
// traces its save, when the card ends.
TEST_F(GameFixture, APassIsOnDiskTheMomentItsCardShows) {
    boot();
    sim->run(Scenario::parse("wait 2.5; press start; press missions; invulnerable on; autopilot hold; press mission:1", "pass"));
    std::size_t looked_at = 0;
    bool shown = false;
    const auto card_shown = [&] {
        for (; looked_at < trace.size() && !shown; ++looked_at) {
            const auto& e = trace[looked_at];
            shown = e["ev"] == "move" && e["node"] == "passed_overlay" && e["y"] != 3000;
        }
        return shown;
    };
    for (int tick = 0; tick < 200 * 60 && !card_shown(); ++tick) wait(1.0 / 60);
    ASSERT_TRUE(card_shown());
    EXPECT_EQ(read_file("data.json"), R"({"llc":1,"score":0,"musicsound":1,"gamesound":1})" "\n");
    EXPECT_EQ(main().llc, 0) << "the game raises its count at the card's end";
    const std::size_t saves = events("save").size();
    wait(3.5);
    EXPECT_EQ(main().llc, 1);
    ASSERT_EQ(events("save").size(), saves + 1);
    EXPECT_EQ(events("save").back()["text"], R"({"llc":1,"score":0,"musicsound":1,"gamesound":1})");
}

// Another copy of the game in the middle of its save holds the folder's lock: this copy's save
// must not wait for it, since the game's one thread would stop drawing meanwhile. The save is
// kept and made at the first tick that finds the lock free.
TEST_F(GameFixture, ASaveNeverWaitsOnAnotherCopysLock) {
    write_save(kDefaults);
    boot();
    wait(2);
    ASSERT_TRUE(press("start"));
    const int lock = ::open((folder + "/data.json.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    ASSERT_TRUE(press("music"));
    EXPECT_EQ(read_file("data.json"), kDefaults) << "the save waited for the lock, or went on without it";
    ASSERT_FALSE(events("save").empty());
    EXPECT_EQ(events("save").back()["text"], R"({"llc":0,"score":0,"musicsound":0,"gamesound":1})");
    wait(0.5);
    EXPECT_EQ(read_file("data.json"), kDefaults) << "written under another copy's lock";
    ::close(lock);
    wait(1.0 / 60);
    EXPECT_EQ(read_file("data.json"), R"({"llc":0,"score":0,"musicsound":0,"gamesound":1})" "\n");
}

// A lock that is never given back (a copy stopped in the middle of its save) holds a save back
// for a while, then the save is made without it; and a storage that goes makes what it holds.
TEST(FolderStorageLock, AStuckLockHoldsASaveBackOnlyForAWhile) {
    TempFolder temp("sortie-test");
    const std::string path = temp.path() + "/f";
    const int lock = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    auto text = [](const char* t) { return [t](const std::optional<std::string>&) { return std::string(t); }; };
    auto on_disk = [&] {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    {
        FolderStorage storage(temp.path(), std::chrono::milliseconds(30));
        EXPECT_EQ(storage.update("f", text("one")), Storage::Outcome::Deferred);
        EXPECT_EQ(storage.update("f", text("two")), Storage::Outcome::Deferred);
        EXPECT_EQ(storage.poll(), Storage::Outcome::Unchanged);
        EXPECT_FALSE(std::filesystem::exists(path));
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        EXPECT_EQ(storage.poll(), Storage::Outcome::Written);
        EXPECT_EQ(on_disk(), "two");
        EXPECT_EQ(storage.update("f", text("three")), Storage::Outcome::Deferred);
    }
    EXPECT_EQ(on_disk(), "three") << "the storage's end made the save it held";
    ::close(lock);
}

// Two copies of the game on one data folder: each saves the values it holds, yet neither may
// take back what the other has won.
TEST(TwoCopies, NeitherRollsTheOtherBack) {
    TempFolder temp("sortie-test");
    std::ofstream(temp.path() + "/data.json") << R"({"llc":0,"score":25,"musicsound":1,"gamesound":1})";
    SimOptions options;
    options.data_dir = temp.path();
    options.assets_dir = assets_beside_executable();
    Simulator first(options), second(options);
    first.start();
    second.start();
    // Both load the same file; then the first passes mission 1 while the second is on its menus.
    second.run(Scenario::parse("wait 2.5", "second"));
    first.run(Scenario::parse("wait 2.5; press start; press missions; invulnerable on; autopilot hold; "
                              "press mission:1; until-idle", "first"));
    second.run(Scenario::parse("press start; press music", "second"));
    EXPECT_EQ(first.game().main.llc, 1);
    EXPECT_EQ(second.game().main.llc, 0) << "the second copy plays on with what it loaded";

    std::ifstream in(temp.path() + "/data.json");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(text, R"({"llc":1,"score":25,"musicsound":0,"gamesound":1})" "\n")
        << "the pass stays, and the switch is the one the second player just set";
}

}  // namespace
}  // namespace sortie
