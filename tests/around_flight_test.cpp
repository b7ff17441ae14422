// Around a flight: what the closing sequences leave behind (sound, narration), where a run's first
// step spawns from, and the animation changes the trace records.
#include "game_fixture.h"

namespace sortie {
namespace {

class AroundFlight : public GameFixture {
protected:
    void open(int cleared) {
        write_save(R"({"llc":)" + std::to_string(cleared) + "}");
        boot();
        wait(2);
        ASSERT_TRUE(press("start"));
        ASSERT_TRUE(press("missions"));
        sim->run(Scenario::parse("invulnerable on; autopilot hold", "test"));
    }
    void run(const std::string& commands) { sim->run(Scenario::parse(commands, "test")); }
    Bomber& bomber() { return *main().bomber; }
    void until_card_up() {
        for (int t = 0; t < 60 * 20 && main().cards.gameover_overlay->position.y == kTuning.hidden_y; ++t) sim->run_ticks(1);
        ASSERT_NE(main().cards.gameover_overlay->position.y, kTuning.hidden_y);
    }
    // The last audio action of `player` in the trace, or "" when it never played.
    std::string last_action(const char* player) const {
        std::string action;
        for (const auto& e : trace) if (e["ev"] == "audio" && e["player"] == player) action = e["action"];
        return action;
    }
};

// Every way a run ends, and the menu it returns to: the flight's loops are stopped there.
struct Ending {
    const char* name;
    const char* commands;     // from mission select
    Screen menu;
};

class FlightSoundsEnd : public AroundFlight, public ::testing::WithParamInterface<Ending> {};

TEST_P(FlightSoundsEnd, TheWindAndEngineFallSilentOnTheMenu) {
    open(3);
    run(GetParam().commands);
    ASSERT_EQ(main().screen_shown(), GetParam().menu);
    EXPECT_EQ(last_action("wind"), "stop");
    EXPECT_EQ(last_action("cruise"), "stop");
    EXPECT_FALSE(bomber().wind_sound->playing);
    EXPECT_FALSE(bomber().cruise_sound->playing);
    const std::size_t from = trace.size();
    run("wait 10");  // nothing starts them again until a flight does
    for (std::size_t i = from; i < trace.size(); ++i) EXPECT_NE(trace[i]["ev"], "audio") << trace[i].dump();
}

INSTANTIATE_TEST_SUITE_P(
    Endings, FlightSoundsEnd,
    ::testing::Values(Ending{"Pass", "press mission:2; until-idle max 400", Screen::MissionSelect},
                      Ending{"Crash", "invulnerable off; autopilot off; press mission:3; until-idle max 400", Screen::MissionSelect},
                      Ending{"SurvivalCrash", "press back; invulnerable off; autopilot off; press survival; until-idle max 400",
                             Screen::MainMenu}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AroundFlight, AResumedMission6MakesItsFirstShellsBesideTheFlightStart) {
    open(6);
    main().templlcsix() = 3;  // phase 3 opens with three shells in its first step
    const std::size_t from = trace.size();
    ASSERT_TRUE(press("mission:6"));
    int shells = 0;
    for (std::size_t i = from; i < trace.size(); ++i) {
        if (trace[i]["ev"] != "spawn" || trace[i]["prefab"] != "AckAckShell") continue;
        ++shells;
        EXPECT_EQ(trace[i]["x"], kFlightStartPlace.x + 100);
        EXPECT_NEAR(trace[i]["y"].get<double>(), kFlightStartPlace.y, 400);
    }
    EXPECT_EQ(shells, 3);
}

TEST_F(AroundFlight, ACrashShowsTheCollisionAndNoNarrationOverTheCardOrTheMenu) {
    open(2);
    run("invulnerable off; autopilot off; press mission:3; wait 2.5");  // a briefing line is up
    ASSERT_NE(bomber().instructions->text, " ");
    EXPECT_TRUE(bomber().instructions->visible_in_tree());
    bomber().crash = true;
    run("wait 0.6");
    ASSERT_NE(main().cards.gameover_overlay->position.y, kTuning.hidden_y) << "the card is up";
    EXPECT_FALSE(bomber().instructions->visible_in_tree()) << "not drawn over the card";
    run("until-idle max 400");
    EXPECT_NE(bomber().instructions->text, " ") << "mission 3 keeps its line";
    EXPECT_FALSE(bomber().instructions->visible_in_tree()) << "not left over the mission buttons";

    bool collision = false;
    for (const auto& e : events("anim")) collision |= e["node"] == "bomber" && e["anim"] == "Collision";
    EXPECT_TRUE(collision);
}

TEST_F(AroundFlight, EveryBombsExplosionIsTraced) {
    open(0);
    run("press mission:1; until-idle max 400");
    int explode = 0;
    for (const auto& e : events("anim")) explode += (e["node"] == "bomb1" || e["node"] == "bomb2") && e["anim"] == "explode";
    EXPECT_EQ(explode, 2) << "mission 1 drops both bombs";
}

// Where a closing card stands on the screen, against the aircraft: both within the screen and
// apart, so the player sees what hit them.
void expect_card_beside_aircraft(Main2D& m, const Node& card) {
    const Camera& camera = *m.bomber->camera;
    const Vec2 centre = camera.to_screen(card.global_position()) + static_cast<const Sprite&>(card).offset;
    const Area drawn{centre - Vec2{300, 130}, centre + Vec2{300, 130}};
    const Vec2 aircraft = camera.to_screen(m.bomber->global_position());
    const Vec2 half = Vec2{66, 33} * camera.shown_zoom;
    EXPECT_TRUE(drawn.min.x >= 0 && drawn.max.x <= kViewSize.x && drawn.min.y >= 0 && drawn.max.y <= kViewSize.y)
        << "the card within the screen, centre " << centre.x << ", " << centre.y;
    EXPECT_TRUE(aircraft.y + half.y < drawn.min.y || aircraft.y - half.y > drawn.max.y)
        << "the card clear of the aircraft at " << aircraft.y << ", card from " << drawn.min.y << " to " << drawn.max.y;
}

TEST_F(AroundFlight, TheGameOverCardStandsBesideTheAircraftHighOrLow) {
    open(2);
    run("invulnerable off; autopilot off; press mission:3; wait 0.5");
    bomber().crash = true;  // high up, just after the start
    run("wait 0.7");
    ASSERT_NE(main().cards.gameover_overlay->position.y, kTuning.hidden_y);
    expect_card_beside_aircraft(main(), *main().cards.gameover_overlay);
    run("wait 0.25");  // still falling, half way through the crash sequence's second
    expect_card_beside_aircraft(main(), *main().cards.gameover_overlay);
    run("until-idle max 60; press mission:3");
    until_card_up();  // fallen into the sea
    expect_card_beside_aircraft(main(), *main().cards.gameover_overlay);
    run("wait 0.9");
    expect_card_beside_aircraft(main(), *main().cards.gameover_overlay);
}

TEST_F(AroundFlight, ASurvivalRunEndsShowingItsScoreMarkedWhenItIsANewBest) {
    open(0);
    const Label& detail = *static_cast<const Label*>(main().cards.gameover_overlay->children.at(1));
    run("press back; invulnerable off; autopilot off; press survival");
    until_card_up();  // down on the ground
    const int first = static_cast<int>(main().score);
    ASSERT_GT(first, 0);
    EXPECT_EQ(detail.text, "New high score: " + std::to_string(first) + "!");
    run("wait 0.8");  // GAME OVER is drawn once the crash has been seen
    EXPECT_TRUE(detail.visible_in_tree());
    run("until-idle max 60");
    EXPECT_EQ(detail.text, " ") << "gone with the card";
    run("press survival; wait 1.5");
    bomber().crash = true;  // a shorter run, over before it scored
    run("wait 0.8");
    ASSERT_NE(main().cards.gameover_overlay->position.y, kTuning.hidden_y);
    EXPECT_EQ(detail.text, "Score: 0") << "crashed while getting ready";
    EXPECT_EQ(main().score, first);
}

// Mission select marks what is done and what comes next; locked missions stay dimmed as well.
struct Marks {
    int cleared;
    int button;
    const char* badge;
    double alpha;
};

class MissionMarks : public AroundFlight, public ::testing::WithParamInterface<Marks> {};

TEST_P(MissionMarks, EachButtonShowsWhetherItIsClearedNextOrLocked) {
    const Marks m = GetParam();
    open(m.cleared);
    const Button& b = *main().screens.mission_buttons[static_cast<std::size_t>(m.button - 1)];
    EXPECT_EQ(b.badge, m.badge);
    EXPECT_EQ(b.alpha, m.alpha);
}

INSTANTIATE_TEST_SUITE_P(Cases, MissionMarks,
                         ::testing::Values(Marks{0, 1, "badge_next", 1}, Marks{0, 2, "badge_locked", 0.5},
                                           Marks{5, 5, "badge_cleared", 1}, Marks{5, 6, "badge_next", 1},
                                           Marks{5, 7, "badge_locked", 0.5}, Marks{16, 16, "badge_cleared", 1}));

TEST_F(AroundFlight, APassMovesTheNextMarkOn) {
    open(1);
    run("press mission:2; until-idle max 400");
    EXPECT_EQ(main().screens.mission_buttons[1]->badge, "badge_cleared");
    EXPECT_EQ(main().screens.mission_buttons[2]->badge, "badge_next");
}

}  // namespace
}  // namespace sortie
