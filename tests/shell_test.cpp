// The game shell played through the simulator: start-up, menus, switches, music and links.
#include "game_fixture.h"

#include <map>

namespace sortie {
namespace {

using nlohmann::json;

// Plays the game from outside: a test may write a save, boots the game, lets time pass and presses
// controls, then looks at the game's objects and at the trace of events. The save has to be
// written before boot() to be seen by the start-up. The trace keeps growing during a test, so
// checks on one action count events before and after it or start from a remembered index. Volumes
// are looked up by the player's name in the trace, -80 being the muted level; an unknown name
// fails the test and gives 0.
double volume_of(Main2D& m, const std::string& player) {
    for (AudioPlayer* p : {m.bomber->up_sound, m.bomber->cruise_sound, m.bomber->wind_sound, m.bomber->crash_sound,
                           m.bombs[0]->explosion, m.bombs[1]->explosion, m.bomber->music[0], m.bomber->music[1],
                           m.bomber->music[2]}) {
        if (p->trace_name == player) return p->volume_db;
    }
    ADD_FAILURE() << "no player " << player;
    return 0;
}

TEST_F(GameFixture, StartPressedDuringTheLogoLoadsAtOnceButSwitchesWaitForTheStartUp) {
    write_save(R"({"llc":2,"score":57,"musicsound":0,"gamesound":1})");
    boot();
    wait(1);
    ASSERT_TRUE(press("start"));
    EXPECT_EQ(main().bomber->highscore->text, "Survival Highscore: 57");
    EXPECT_TRUE(main().loaded);
    ASSERT_EQ(events("modulate").size(), 16u) << "the mission buttons are shaded at once";
    // Two missions cleared open the third button, index 2, and leave the fourth at half strength.
    EXPECT_EQ(main().screens.mission_buttons[2]->alpha, 1);
    EXPECT_EQ(main().screens.mission_buttons[3]->alpha, 0.5);
    EXPECT_TRUE(events("switch").empty());
    // The save has the sounds on, but both volumes are still at their starting level because the
    // switches have not been applied yet.
    EXPECT_EQ(volume_of(main(), "music1"), -80);
    EXPECT_EQ(volume_of(main(), "up"), -80);

    wait(1);
    EXPECT_FALSE(main().screens.music_switch->on);
    EXPECT_TRUE(main().screens.sound_switch->on);
    EXPECT_EQ(volume_of(main(), "music1"), -80);
    EXPECT_EQ(volume_of(main(), "up"), -8);
    EXPECT_EQ(volume_of(main(), "crash"), -5);
    EXPECT_EQ(main().screens.logo, nullptr) << "the logo is gone for good";
    // Events add up over the test: 16 from pressing start and 16 more from the start-up.
    EXPECT_EQ(events("modulate").size(), 32u) << "the start-up shades them again";
}

TEST_F(GameFixture, AStoredSwitchValueOtherThanZeroOrOneLeavesThatSwitchAlone) {
    write_save(R"({"musicsound":2,"gamesound":0})");
    boot();
    wait(2.5);
    const auto switches = events("switch");
    // The stored 2 must cause no music switch event, which leaves the one for the sounds.
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0]["switch"], "sound");
    EXPECT_EQ(switches[0]["on"], false);
    EXPECT_EQ(volume_of(main(), "music1"), -80) << "the music keeps its initial volume";
    // rfind with position 0 gives 0 just when the name begins with "music", so this says that no
    // music player had its volume set.
    for (const auto& v : events("volume")) EXPECT_NE(v["player"].get<std::string>().rfind("music", 0), 0u);
    EXPECT_EQ(volume_of(main(), "cruise"), -80);
    EXPECT_EQ(main().musicsound, 2);
}

// One press of a switch: the control, the state it should end in, the volumes to look for
// afterwards and the exact text saved. The volumes also name a player of the other switch, to show
// that it was left alone.
struct SwitchCase {
    const char* control;
    bool turn_on;
    std::map<std::string, double> volumes;
    const char* saved;
};

class SwitchHandlers : public GameFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchHandlers, SetTheVolumesAndSaveAllFourValues) {
    const SwitchCase& c = GetParam();
    // Both switches start opposite to the state wanted, so a single press brings the change.
    // Turning the music on, for instance, starts with both off and must leave "up" at -80.
    write_save(c.turn_on ? R"({"musicsound":0,"gamesound":0})" : R"({"musicsound":1,"gamesound":1})");
    boot();
    wait(2);
    ASSERT_TRUE(press("start"));
    // Counted after start is pressed, so the check below sees the switch's own save and no earlier
    // one.
    const std::size_t saves_before = events("save").size();
    ASSERT_TRUE(press(c.control));
    for (const auto& [player, db] : c.volumes) EXPECT_EQ(volume_of(main(), player), db) << player;
    ASSERT_EQ(events("save").size(), saves_before + 1);
    EXPECT_EQ(events("save").back()["text"], c.saved);
    // The file ends with a newline that the text in the trace does not have.
    EXPECT_EQ(read_file("data.json"), std::string(c.saved) + "\n");
}

// The last argument names the cases from the control and the new state, such as music_off. Names
// must differ within a suite, so a new case needs its own pair.
INSTANTIATE_TEST_SUITE_P(Cases, SwitchHandlers, ::testing::Values(
    SwitchCase{"music", false, {{"music1", -80}, {"music2", -80}, {"music3", -80}, {"up", -8}},
               R"({"llc":0,"score":0,"musicsound":0,"gamesound":1})"},
    SwitchCase{"music", true, {{"music1", -1}, {"music2", -1}, {"music3", -1}, {"up", -80}},
               R"({"llc":0,"score":0,"musicsound":1,"gamesound":0})"},
    SwitchCase{"sound", false, {{"up", -80}, {"cruise", -80}, {"wind", -80}, {"crash", -80}, {"explosion1", -80},
                                {"explosion2", -80}, {"music1", -1}},
               R"({"llc":0,"score":0,"musicsound":1,"gamesound":0})"},
    SwitchCase{"sound", true, {{"up", -8}, {"cruise", -5}, {"wind", -5}, {"crash", -5}, {"explosion1", -5},
                               {"explosion2", -5}, {"music1", -80}},
               R"({"llc":0,"score":0,"musicsound":0,"gamesound":1})"}),
    [](const auto& info) { return std::string(info.param.control) + (info.param.turn_on ? "_on" : "_off"); });

TEST_F(GameFixture, MissionButtonsAreShadedByTheMissionsCleared) {
    // Missions cleared, and how many buttons, from the first, are then shown open.
    const std::vector<std::pair<double, int>> cases = {{0, 1}, {1, 2}, {2.5, 3}, {7, 8}, {14, 15}, {15, 16}, {16, 16}};
    boot();
    wait(2);
    // Button k is open when k is at most llc + 1: 2.5 opens buttons 1 to 3, and 16 still opens
    // just the 16 there are.
    for (const auto& [llc, open] : cases) {
        main().level_buttons_modulate(llc);
        for (int k = 1; k <= 16; ++k) {
            EXPECT_EQ(main().screens.mission_buttons[k - 1]->alpha, k <= open ? 1.0 : 0.5) << "llc " << llc << " button " << k;
        }
    }
}

TEST_F(GameFixture, MenusMoveTheAircraftAndWriteTheHighScoreLabel) {
    // The score is stored as 12.0 but must be shown without the fraction.
    write_save(R"({"score":12.0})");
    boot();
    // press() gives false for a control that the current screen does not offer.
    EXPECT_FALSE(press("missions")) << "the title screen has no missions button";
    wait(2.5);
    ASSERT_TRUE(press("start"));
    EXPECT_EQ(main().bomber->global_position(), kMainMenuPlace);
    EXPECT_EQ(main().bomber->highscore->text, "Survival Highscore: 12");
    EXPECT_FALSE(press("start")) << "the start button stays on the title screen";
    ASSERT_TRUE(press("missions"));
    EXPECT_EQ(main().bomber->global_position(), kMissionSelectPlace);
    // The label is blanked with a single space, not an empty string, and written again on the way
    // back.
    EXPECT_EQ(main().bomber->highscore->text, " ");
    ASSERT_TRUE(press("back"));
    EXPECT_EQ(main().bomber->global_position(), kMainMenuPlace);
    EXPECT_EQ(main().bomber->highscore->text, "Survival Highscore: 12");
}

TEST_F(GameFixture, ALinkOpensItsAddressAndChangesNothingElse) {
    boot();
    wait(2.5);
    ASSERT_TRUE(press("start"));
    // Start itself may save and move things, so the counts are taken after it.
    const std::size_t saves = events("save").size(), moves = events("move").size();
    ASSERT_TRUE(press("link:2"));
    ASSERT_EQ(events("url").size(), 1u);
    EXPECT_EQ(events("url")[0]["url"], "https://sortie-game.example/play");
    EXPECT_EQ(events("save").size(), saves);
    EXPECT_EQ(events("move").size(), moves);
    EXPECT_EQ(main().bomber->global_position(), kMainMenuPlace);
}

TEST_F(GameFixture, TwoQuickTapsShareOneUpSoundCutOffByTheFirstStop) {
    boot();
    game().apply(Input{Input::Kind::Tap, ""});
    wait(0.05);
    game().apply(Input{Input::Kind::Tap, ""});
    wait(0.2);
    std::vector<std::pair<double, std::string>> up;
    for (const auto& e : events("audio")) {
        // Times are turned into sixtieths of a second, the unit of the expected list.
        if (e["player"] == "up") up.emplace_back(e["t"].get<double>() * 60, e["action"].get<std::string>());
    }
    // Each tap plays at once and stops the player 6 sixtieths later. The taps at 0 and 3 share one
    // player, so the stop at 6 cuts the second sound after 3; its own stop still comes at 9.
    const std::vector<std::pair<double, std::string>> expected = {{0, "play"}, {3, "play"}, {6, "stop"}, {9, "stop"}};
    ASSERT_EQ(up.size(), expected.size());
    for (std::size_t i = 0; i < up.size(); ++i) {
        EXPECT_NEAR(up[i].first, expected[i].first, 1e-9);
        EXPECT_EQ(up[i].second, expected[i].second);
    }
}

TEST_F(GameFixture, BackgroundMusicLayersTracksWithTheChancesOfItsDraws) {
    boot(20261230);
    wait(2);
    std::map<std::string, int> combos;
    const int calls = 49000;
    for (int i = 0; i < calls; ++i) {
        const std::size_t from = trace.size();
        main().background_music(1);
        std::string started;
        for (std::size_t j = from; j < trace.size(); ++j) {
            // Joins the last characters of the players' names in the order they start, so music1
            // followed by music3 gives "13". A different order would make a fifth key and fail the
            // count below.
            if (trace[j]["ev"] == "audio" && trace[j]["action"] == "play") started += trace[j]["player"].get<std::string>().back();
        }
        ++combos[started];
    }
    // 1 only 28/49, 1+2 12/49, 1+2+3 2/49, 1+3 7/49: track 1 always starts, and first.
    EXPECT_EQ(combos.size(), 4u);
    // Expected counts are the calls times the chance: 49000 * 28/49 = 28000. The margins are more
    // than four standard deviations wide, so a sound change in how draws are used should still
    // pass.
    EXPECT_NEAR(combos["1"], 28000, 600);
    EXPECT_NEAR(combos["12"], 12000, 450);
    EXPECT_NEAR(combos["123"], 2000, 200);
    EXPECT_NEAR(combos["13"], 7000, 350);
}

TEST_F(GameFixture, TheSameSeedDrawsTheSameMusic) {
    auto draws = [this](std::uint64_t seed) {
        // Drops the events of the run before, so the string describes this seed alone.
        trace.clear();
        boot(seed);
        for (int i = 0; i < 30; ++i) main().background_music(1);
        std::string played;
        for (const auto& e : events("audio")) played += e["player"].get<std::string>().back();
        return played;
    };
    const std::string a = draws(7);
    EXPECT_EQ(draws(7), a);
    // With thirty calls in a run, two seeds are very unlikely to give the same string by chance.
    EXPECT_NE(draws(8), a);
}

}  // namespace
}  // namespace sortie
