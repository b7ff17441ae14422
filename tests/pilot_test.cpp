// The reference players' knowledge of the game: the flight model against the aircraft's real
// flight, the view's reading of a shell's warning against the world's clock, the tap search's
// verdicts, and the reaction delay.
#include <gtest/gtest.h>

#include <random>

#include "headless/pilot_view.h"
#include "headless/tap_search.h"
#include "flight_fixture.h"

namespace sortie {
namespace {

// A flight tick by tick: whether the player tapped, the aircraft's height, and whether it crashed.
struct Flown {
    std::vector<bool> taps;
    std::vector<double> ys;
    bool crashed = false;
};

class PilotTest : public FlightFixture {
protected:
    // Flies the reference player `delay` ticks late for 90 ticks; with `shell_at_y`, a shell
    // appears at tick 30, aimed at that height, with a warning short enough to need a reaction
    // within a few ticks.
    Flown fly_evading(int delay, double shell_at_y) {
        take_off();
        sim->run(Scenario::parse("autopilot evade; reaction " + std::to_string(delay), "test"));
        Flown out;
        Bomber& b = bomber();
        for (int t = 0; t < 90; ++t) {
            if (t == 30 && shell_at_y > 0) {
                Body& shell = instantiate(game().world, game().world.root(), *main().prefabs.at("AckAckShell"), kSolidToAircraft);
                shell.position = {b.position.x + 100, shell_at_y + b.box.centre.y};
                shell.velocity = {-300, 0};
                shell.solid_in = 10.0 / 60;
            }
            tick();
            out.taps.push_back(b.velocity.y == -145);
            out.ys.push_back(b.position.y);
            out.crashed = out.crashed || b.crash;
        }
        return out;
    }
};

TEST_F(PilotTest, FlightModelFliesAsTheAircraftDoes) {
    take_off();
    sim->run(Scenario::parse("invulnerable on", "test"));
    Bomber& b = bomber();
    FlightState model{b.position.y, b.velocity.y};
    std::mt19937 rng(5);
    for (int t = 0; t < 900; ++t) {
        // Long climbs to the ceiling and long falls, so both limits of the rule are flown.
        const bool press = (t / 150) % 2 == 0 ? rng() % 9 == 0 : rng() % 40 == 0;
        if (press) tap();
        model = fly_tick(model, press);
        tick();
        ASSERT_DOUBLE_EQ(b.position.y, model.y) << "tick " << t;
        ASSERT_DOUBLE_EQ(b.velocity.y, model.vy) << "tick " << t;
    }
}

TEST_F(PilotTest, TheViewReadsAShellsWarningAndLifeAsTheWorldRunsThem) {
    take_off();
    sim->run(Scenario::parse("invulnerable on", "test"));
    main().create_ackack();
    tick();
    Body* shell = nullptr;
    game().world.visit([&](Node& n) {
        if (n.name == "AckAckShell") shell = static_cast<Body*>(&n);
    });
    ASSERT_NE(shell, nullptr);
    // Shells come anywhere within 400 px of the aircraft's height, some above the view: this one
    // is brought to the aircraft's height, where the player sees it.
    shell->position.y = bomber().position.y;
    const Handle handle = shell->handle;
    const auto seen = what_the_view_shows(game().world, bomber(), *bomber().camera, main().spawns.table);
    ASSERT_EQ(seen.size(), 1u) << "only the shell is solid or soon solid over an empty flight";
    const Obstacle o = seen[0];
    EXPECT_TRUE(o.shell);
    for (int t = 1; t <= 40; ++t) {
        const Body* now = game().world.get_as<Body>(handle);
        const bool present_in_tick_t = now != nullptr;
        EXPECT_EQ(present_in_tick_t, t <= o.gone_after) << "tick " << t;
        tick();
        // Solid for tick t + 1 once the world's step after tick t has run the warning out.
        if (const Body* after = game().world.get_as<Body>(handle)) {
            EXPECT_EQ((after->layers & kSolidToAircraft) != 0, t + 1 > o.harmless_ticks) << "tick " << t;
        }
    }
}


TEST_F(PilotTest, APlayerReactsToAShellAtOnceButALatePlayerOnlyAfterItsDelay) {
    const Flown calm = fly_evading(12, 0);
    // Aimed where the aircraft would be 12 ticks on, as it overlaps the aircraft and can hit.
    const Flown prompt = fly_evading(0, calm.ys[30 + 12]);
    const Flown late = fly_evading(12, calm.ys[30 + 12]);
    EXPECT_FALSE(prompt.crashed);
    const std::vector<bool> calm_first(calm.taps.begin() + 30, calm.taps.begin() + 42);
    EXPECT_NE(std::vector<bool>(prompt.taps.begin() + 30, prompt.taps.begin() + 42), calm_first) << "it dodged at once";
    EXPECT_EQ(std::vector<bool>(late.taps.begin() + 30, late.taps.begin() + 42), calm_first) << "it could not know yet";
}

// A shell's core at `y`, where the game puts one, 100 px ahead of an aircraft at x 240, closing at 300 px/s and deadly at once.
Obstacle shell_at(double y, int harmless = 0) {
    Obstacle o{{328, y - 12}, {352, y + 12}, {-300, 0}};
    o.harmless_ticks = harmless;
    o.gone_after = 29;
    o.shell = true;
    return o;
}

// Everything from `top` down, deadly only in tick 29: a test of the highest climb by then.
Obstacle floor_rising_to(double top) {
    Obstacle o{{0, top}, {1000, 5000}, {0, 0}};
    o.harmless_ticks = 28;
    o.gone_after = 29;
    return o;
}

struct SearchCase {
    const char* what;
    FlightState start;
    std::vector<Obstacle> obstacles;
    int forced_ticks;
    bool clear;
};

TEST(TapSearch, FindsAWayWhereThereIsOneAndOnlyThere) {
    const AircraftBox box{{14, 1}, {42, 7}};
    const FlightState level{1000, 0, 100};
    const FlightState just_tapped{1000, -145, 0};
    const std::vector<SearchCase> cases = {
        {"open sky", level, {}, 0, true},
        {"a shell level with the aircraft: climb", level, {shell_at(1001)}, 0, true},
        {"a shell level with it, deadly only later: still time", level, {shell_at(1001, 8)}, 0, true},
        {"a shell level with it, no tap for 12 ticks", level, {shell_at(1001)}, 12, false},
        {"shells above and below and level: no way through", level, {shell_at(940), shell_at(1001), shell_at(1060)}, 0, false},
        {"one just above a climb that cannot be renewed yet", just_tapped, {shell_at(985), shell_at(1025)}, 0, false},
        // In 29 ticks the box's bottom climbs to 883.5 at 7.5 taps a second; tapping every tick, to 867.8.
        {"a climb only faster tapping makes", level, {floor_rising_to(875)}, 0, false},
        {"the same climb with room for it", level, {floor_rising_to(890)}, 0, true},
    };
    for (const SearchCase& c : cases) {
        TapSearch s;
        s.start = c.start;
        s.x = 240;
        s.box = box;
        s.obstacles = &c.obstacles;
        s.horizon = 29;
        s.forced_ticks = c.forced_ticks;
        const TapPlan plan = search_taps(s);
        EXPECT_EQ(plan.clear, c.clear) << c.what;
        if (plan.clear) {
            // The plan found really is clear, and keeps the human tap rate.
            FlightState st = c.start;
            int last_tap = -100;
            for (int t = 1; t <= s.horizon; ++t) {
                const bool tap = plan.taps[static_cast<std::size_t>(t - 1)];
                if (tap) {
                    EXPECT_GE(t - last_tap, kMinTicksBetweenTaps) << c.what;
                    last_tap = t;
                }
                const FlightState next = fly_tick(st, tap);
                EXPECT_FALSE(touches_any(box, 240, st.y, next.y, t, c.obstacles)) << c.what << ", tick " << t;
                st = next;
            }
        }
    }
}

TEST(DelayedView, ShowsNothingUntilTheDelayHasPassedThenCarriesThePastForward) {
    DelayedView view;
    const Obstacle o{{500, 0}, {510, 10}, {-300, 0}};
    EXPECT_TRUE(view.look(100, 12, {o}).empty());
    for (Tick t = 101; t < 112; ++t) EXPECT_TRUE(view.look(t, 12, {}).empty()) << t;
    const auto known = view.look(112, 12, {});
    ASSERT_EQ(known.size(), 1u);
    EXPECT_DOUBLE_EQ(known[0].min.x, 500 - 300 * 12.0 / 60);
    EXPECT_TRUE(view.look(113, 12, {}).empty()) << "an object seen once is known only as long as it was seen";
}


}  // namespace
}  // namespace sortie
