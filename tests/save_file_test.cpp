// The save file: what the game reads from data.json in its many shapes, and how it writes it.
#include "tests/game_fixture.h"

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
    ReadCase{"too_large_takes_default", R"({"llc":1e30,"score":-1e30})", 0, 0, 1, 1}),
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
    DamagedCase{"json_but_not_an_object", "[3, 57, 1, 0]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, AFailedWriteKeepsTheOldFileAndTheValuesInMemory) {
    write_save(R"({"llc":6,"score":40,"musicsound":1,"gamesound":1})");
    boot();
    wait(2);
    // A folder where the temporary file should go: the write fails before anything is renamed,
    // as it would on a full disk.
    std::filesystem::create_directory(folder + "/data.json.tmp");
    ASSERT_TRUE(press("start"));
    ASSERT_TRUE(press("music"));  // music off: a save
    EXPECT_EQ(main().musicsound, 0);
    EXPECT_EQ(main().llc, 6);
    EXPECT_EQ(read_file("data.json"), R"({"llc":6,"score":40,"musicsound":1,"gamesound":1})" "\n");

    std::filesystem::remove(folder + "/data.json.tmp");
    ASSERT_TRUE(press("sound"));  // the next save writes every value again
    EXPECT_EQ(read_file("data.json"), R"({"llc":6,"score":40,"musicsound":0,"gamesound":0})" "\n");
}

}  // namespace
}  // namespace sortie
