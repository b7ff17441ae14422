// Spawn operations with a seeded generator: places, speeds, lifetimes and the draws' chances.
#include "flight_fixture.h"

#include <map>

#include "flight/spawn_codes.h"
#include "engine/sprite_library.h"
#include "shipped_spawns.h"

namespace sortie {
namespace {

// Calls the spawn operations of a game in flight and checks the objects they make through the
// trace. A test notes the trace's size, makes its objects and then looks at the spawn events added
// since, with enough draws from a fixed seed to see the edges of a band or the chances of a pick.
// The tests after the fixture's need no game: they check how spawn codes are parsed, and that the
// shipped spawn, prefab and sprite data agree with one another.
class Spawns : public FlightFixture {
protected:
    // The fixed seed repeats the same draws in every run, so the statistical checks below do not
    // pass one time and fail the next.
    void SetUp() override { take_off(20261230); }
    // The spawn events since `from`, one per object made.
    std::vector<nlohmann::json> spawned_since(std::size_t from) const {
        // `from` is a size of the trace taken before the objects were made; 0 takes in the whole
        // flight so far.
        std::vector<nlohmann::json> out;
        for (std::size_t i = from; i < trace.size(); ++i) if (trace[i]["ev"] == "spawn") out.push_back(trace[i]);
        return out;
    }
    std::pair<double, double> range_of(const std::vector<nlohmann::json>& spawns, const char* key) const {
        // With no spawns this gives {1e9, -1e9}, which the callers' checks on the edges of a band
        // refuse.
        double low = 1e9, high = -1e9;
        for (const auto& s : spawns) {
            low = std::min(low, s[key].get<double>());
            high = std::max(high, s[key].get<double>());
        }
        return {low, high};
    }
};

// The band for one height of the aircraft: `low` may be reached, `high` may not.
struct PlaceCase {
    double aircraft_y, low, high;
};

TEST_F(Spawns, MissilesStartAtX1000WithinTheirBandAroundTheAircraft) {
    // The cases sit on both sides of a switch at 1000. Below it the band runs from 350 under the
    // aircraft's y to 650 over it, so 999 gives 649 to 1649; from 1000 the upper edge is 2250
    // while the lower still follows the aircraft.
    for (const PlaceCase c : {PlaceCase{500, 150, 1150}, {999, 649, 1649}, {1000, 650, 2250}, {2000, 1650, 2250}}) {
        bomber().position.y = c.aircraft_y;
        const std::size_t from = trace.size();
        // Many draws are needed to come within 15 of both edges: if they are uniform over a band
        // 1000 wide, all 400 miss the last 15 about once in 400 tries.
        for (int i = 0; i < 400; ++i) main().create_missile(main().initial_pos);
        const auto made = spawned_since(from);
        const auto [low, high] = range_of(made, "y");
        EXPECT_GE(low, c.low) << "aircraft at " << c.aircraft_y;
        EXPECT_LT(high, c.high) << "aircraft at " << c.aircraft_y;
        EXPECT_LT(low, c.low + 15) << "the band is used to its edge";
        EXPECT_GT(high, c.high - 15);
        // Lowest and highest x are both 1000, so no missile started anywhere else.
        EXPECT_EQ(range_of(made, "x"), (std::pair<double, double>{1000, 1000}));
    }
}

TEST_F(Spawns, ShellsBurstAheadOfTheAircraftWithinTheirBand) {
    // Up to 1799 the band reaches 400 to either side of the aircraft; at 1800 it becomes 1500 to
    // 2400, which is no longer centred on it.
    for (const PlaceCase c : {PlaceCase{500, 100, 900}, {1799, 1399, 2199}, {1800, 1500, 2400}}) {
        bomber().position.y = c.aircraft_y;
        const std::size_t from = trace.size();
        for (int i = 0; i < 400; ++i) main().create_ackack();
        const auto made = spawned_since(from);
        const auto [low, high] = range_of(made, "y");
        EXPECT_GE(low, c.low);
        EXPECT_LT(high, c.high);
        EXPECT_LT(low, c.low + 15);
        EXPECT_GT(high, c.high - 15);
        EXPECT_EQ(range_of(made, "x"), (std::pair<double, double>{340, 340}));
    }
}

TEST_F(Spawns, EachMissileOfOneStepDrawsItsOwnPlace) {
    const std::size_t from = trace.size();
    // "m3" is a single step with a count of three, so equal heights would mean one draw shared by
    // the step.
    main().spawns.run(*parse_spawn_code(main().spawns.table, "m3"));
    const auto made = spawned_since(from);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_NE(made[0]["y"], made[1]["y"]);
    EXPECT_NE(made[1]["y"], made[2]["y"]);
}

// The scroll speed changes between the two creations, and the tanks must go on at the first one.
TEST_F(Spawns, AnObjectKeepsTheSpeedOfItsCreation) {
    main().speed = -350;
    main().create_tanks();
    main().speed = -300;
    main().create_bunker();
    const auto made = spawned_since(0);
    ASSERT_GE(made.size(), 2u);
    // Counted from the end, as the take-off may have left spawn events of its own: the tanks are
    // last but one, the bunker last.
    EXPECT_EQ(made[made.size() - 2]["vx"], -350);
    EXPECT_EQ(made.back()["vx"], -300);
    Body* tanks = nullptr;
    for (Node* n : game().world.root().children) if (n->name == "Tankteam") tanks = static_cast<Body*>(n);
    ASSERT_TRUE(tanks);
    // Sixty ticks are one second, so at -350 the tanks go from 1000 to 650, although the game's
    // speed is now -300.
    tick(60);
    EXPECT_NEAR(tanks->position.x, 1000 - 350, 1e-6);
}

TEST_F(Spawns, ObjectsRemoveThemselvesAfterTheirLifetime) {
    struct Life {
        void (*make)(Main2D&);
        const char* prefab;
        int ticks;
    };
    // Lifetimes are in ticks of a sixtieth of a second: 300 is five seconds, 360 six and 30 half a
    // second. The lambdas capture nothing, which lets them convert to plain function pointers.
    const Life lives[] = {{[](Main2D& m) { m.create_ground(m.grdpos); }, "Ground", 300},
                          {[](Main2D& m) { m.create_water(m.wtrpos); }, "Water", 300},
                          {[](Main2D& m) { m.create_missile(m.initial_pos); }, "Missile", 300},
                          {[](Main2D& m) { m.create_destroyer(); }, "Destroyer", 360},
                          {[](Main2D& m) { m.create_cloud1(m.cldpos); }, "Cloud1", 360},
                          {[](Main2D& m) { m.create_ackack(); }, "AckAckShell", 30}};
    for (const Life& life : lives) {
        const std::size_t from = trace.size();
        const std::size_t nodes = game().world.node_count();
        life.make(main());
        // Zero stands for not found, and the check after the loop refuses it.
        std::uint64_t id = 0;
        for (const auto& s : spawned_since(from)) if (s["prefab"] == life.prefab) id = s["id"];
        ASSERT_NE(id, 0u) << life.prefab;
        // No tick has passed since the object was made, so the time of the latest event is the
        // time of its creation.
        const double made_at = trace.back()["t"];
        // Must outlast the longest lifetime in the table, 360 ticks, for the removal to be in the
        // trace.
        tick(400);
        // Stays at -1 if the object is not removed, which gives a negative lifetime and fails the
        // check.
        double removed_at = -1;
        for (const auto& e : events("remove")) if (e["id"] == id) removed_at = e["t"];
        EXPECT_NEAR((removed_at - made_at) * 60, life.ticks, 1e-6) << life.prefab;
        EXPECT_EQ(game().world.node_count(), nodes) << "everything made is gone again";
    }
}

TEST_F(Spawns, MakeGroundMakesOneTileOneCloudAtMostOnePlantAndRestartsTheFlightSounds) {
    for (int i = 0; i < 200; ++i) {
        const std::size_t from = trace.size();
        main().make_ground(main().grdpos);
        std::map<std::string, int> kinds;
        for (const auto& s : spawned_since(from)) {
            const std::string p = s["prefab"];
            // Whatever is neither Ground nor named Cloud-something counts as a plant, so an
            // unexpected object adds to that count.
            kinds[p == "Ground" ? "tile" : p.rfind("Cloud", 0) == 0 ? "cloud" : "plant"]++;
        }
        EXPECT_EQ(kinds["tile"], 1);
        EXPECT_EQ(kinds["cloud"], 1);
        EXPECT_LE(kinds["plant"], 1);
        std::vector<std::string> restarted;
        for (std::size_t j = from; j < trace.size(); ++j) {
            if (trace[j]["ev"] == "audio") restarted.push_back(trace[j]["player"].get<std::string>() + " " + trace[j]["action"].get<std::string>());
        }
        // The whole list is compared, so the order, wind before cruise, and the absence of other
        // sounds are checked too.
        EXPECT_EQ(restarted, (std::vector<std::string>{"wind play", "cruise play"}));
        tick(2);
    }
}

TEST_F(Spawns, CloudsAndPlantsComeWithTheirChances) {
    std::map<std::string, int> clouds, plants;
    // A multiple of 38, the denominator of the plant chances: the expected counts are 1000 bushes,
    // 2000 of each tree and 27000 rounds without a plant.
    const int n = 38000;
    for (int i = 0; i < n; ++i) {
        std::size_t from = trace.size();
        main().create_cloud();
        for (const auto& s : spawned_since(from)) clouds[s["prefab"]]++;
        from = trace.size();
        main().create_flora();
        for (const auto& s : spawned_since(from)) plants[s["prefab"]]++;
        // The 400 ticks outlast the 360 that a cloud lives.
        if (i % 1000 == 999) tick(400);  // let them go, to keep the world small
    }
    const double tolerance = 0.01;  // of the sample: about four standard deviations
    EXPECT_NEAR(clouds["Cloud1"] / double(n), 1 / 6.0, tolerance);
    EXPECT_NEAR(clouds["Cloud2"] / double(n), 1 / 3.0, tolerance);
    EXPECT_NEAR(clouds["Cloud3"] / double(n), 1 / 3.0, tolerance);
    EXPECT_NEAR(clouds["Cloud4"] / double(n), 1 / 6.0, tolerance);
    // Rare picks vary less: at 1/19 the standard deviation is about 0.0011, so half the tolerance
    // is still over four of them.
    EXPECT_NEAR(plants["Bush"] / double(n), 1 / 38.0, tolerance / 2);
    for (const char* p : {"Deadtree1", "Deadtree2", "Deadtree3", "Greentree1", "Greentree2"}) {
        EXPECT_NEAR(plants[p] / double(n), 1 / 19.0, tolerance / 2) << p;
    }
    // An empty draw leaves no event, so it is counted by taking the plants made from the rounds.
    // The plant chances add up to 11/38, which leaves 27/38.
    int none = n;
    for (const auto& [p, count] : plants) none -= count;
    EXPECT_NEAR(none / double(n), 27 / 38.0, tolerance);
}

// A code without a number has a count of 1, while the counted ones, m and a, take 1 to 99.
TEST(SpawnCodes, NameTheirOperationsAndCounts) {
    for (const char* code : {"G", "g", "W", "TK", "TK2", "ART", "BF", "HO", "BU", "AA", "DE", "GB"}) {
        const auto c = parse_spawn_code(shipped_spawns(), code);
        ASSERT_TRUE(c) << code;
        EXPECT_EQ(c->count, 1);
    }
    EXPECT_EQ(parse_spawn_code(shipped_spawns(), "m5")->count, 5);
    EXPECT_EQ(parse_spawn_code(shipped_spawns(), "a12")->count, 12);
    EXPECT_EQ(parse_spawn_code(shipped_spawns(), "m99")->count, 99);
    // Refused are a missing or zero count, a sign, a leading zero, more than two digits, the wrong
    // case, and a number after a code that takes none.
    for (const char* bad : {"", "m", "m0", "a-1", "m05", "mx", "tk", "X", "G2", "m100", "m2147483647"}) {
        EXPECT_FALSE(parse_spawn_code(shipped_spawns(), bad)) << bad;
    }
}

// Every name the spawn data gives must be a kind it can make: a slip would stop the game at the
// first flight that meets it.
TEST(SpawnData, NamesOnlyKindsItMakesAndTargetsStandSolidOnTheGroundOrSea) {
    const SpawnTable& t = shipped_spawns();
    const auto prefabs = PrefabLibrary::load(assets_beside_executable() + "prefabs.json");
    for (const SpawnAction& a : t.codes) {
        const SpawnKind* kind = t.kind(a.prefab);
        // An assertion and not an expectation, because the next line reads through the pointer.
        ASSERT_TRUE(kind) << "code " << a.code << " makes " << a.prefab;
        EXPECT_EQ(a.tile, !kind->stands && !a.counted) << a.code << ": a tile scrolls, it does not stand";
    }
    for (const auto* names : {&t.clouds, &t.plants}) {
        for (const std::string& name : *names) EXPECT_TRUE(t.kind(name)) << name;
    }
    EXPECT_GE(t.plant_draw, static_cast<int>(t.plants.size()));
    // The prefabs that some code makes; a target outside this set could not be reached from a
    // script.
    std::set<std::string> sent;
    for (const SpawnAction& a : t.codes) sent.insert(a.prefab);
    for (const SpawnKind& k : t.kinds) {
        if (!k.target) continue;
        EXPECT_TRUE(k.stands) << k.prefab;
        EXPECT_TRUE(prefabs.find(k.prefab)->solid) << k.prefab;
        EXPECT_TRUE(sent.count(k.prefab)) << k.prefab << " is a target no script can send";
    }
}

// The hazards are the fire sent at the aircraft: whatever is made at the missile or the shell
// place, solid, moving with the scroll, and no target.
TEST(SpawnData, HazardsAreTheSolidFireSentAtTheAircraft) {
    const SpawnTable& t = shipped_spawns();
    const auto prefabs = PrefabLibrary::load(assets_beside_executable() + "prefabs.json");
    for (const SpawnKind& k : t.kinds) {
        // Compared as equals, so it fails both ways: for a kind made at those places without the
        // flag, and for a flagged kind made elsewhere.
        EXPECT_EQ(k.hazard, k.place == SpawnPlace::Missile || k.place == SpawnPlace::Shell) << k.prefab;
        if (!k.hazard) continue;
        EXPECT_TRUE(prefabs.find(k.prefab)->solid) << k.prefab;
        EXPECT_FALSE(k.stands || k.target) << k.prefab;
    }
}

TEST(Prefabs, SolidWhereAContactShouldCrashAndBoxesNoLargerThanTheirPictures) {
    const std::string dir = assets_beside_executable();
    const auto prefabs = PrefabLibrary::load(dir + "prefabs.json");
    const auto sprites = SpriteLibrary::load(dir + "sprites.json");
    const std::vector<std::string> spawned = shipped_spawns().prefabs();
    // Equal sizes, with every spawned name found below, mean that prefabs.json holds nothing the
    // game does not spawn, provided the list has no repeats.
    ASSERT_EQ(prefabs.size(), spawned.size());
    // The kinds that can be flown through. All others must be solid, so a new harmless kind has to
    // be added here.
    const std::set<std::string> harmless = {"Cloud1", "Cloud2", "Cloud3", "Cloud4", "Greentree1", "Greentree2",
                                            "Bush", "Deadtree1", "Deadtree2", "Deadtree3"};
    for (const std::string& name : spawned) {
        const PrefabDef* def = prefabs.find(name);
        ASSERT_TRUE(def) << name;
        EXPECT_EQ(def->solid, !harmless.count(name)) << name;
        const SpriteDef* sprite = sprites.find(def->sprite);
        ASSERT_TRUE(sprite) << name << " draws " << def->sprite;
        ASSERT_TRUE(sprite->animations.count(def->anim)) << name << " plays " << def->anim;
        if (!def->solid) continue;
        // The box must lie within the picture as drawn (the picture may stand off the body).
        const Vec2 lo = def->box.centre - def->box.half - def->sprite_offset;
        // Taking off the offset puts the box in the picture's own frame, centred on zero, where
        // the limits are half its size. Say a picture 100 wide stands 10 to the right of the body:
        // a box from -40 to 40 becomes -50 to 30 and just fits.
        const Vec2 hi = def->box.centre + def->box.half - def->sprite_offset;
        EXPECT_GE(lo.x, -sprite->size.x / 2) << name;
        EXPECT_GE(lo.y, -sprite->size.y / 2) << name;
        EXPECT_LE(hi.x, sprite->size.x / 2) << name;
        EXPECT_LE(hi.y, sprite->size.y / 2) << name;
    }
}

}  // namespace
}  // namespace sortie
