// The prefabs a script's codes are checked for at load are the prefabs those codes really spawn:
// a spawn operation that came to make a prefab the table below the check does not list would let
// a missing prefab through to the middle of a mission.
#include "flight_fixture.h"

#include <set>

#include "flight/spawn_codes.h"
#include "missions/script_checks.h"
#include "shipped_spawns.h"

namespace sortie {
namespace {

class ScriptChecks : public FlightFixture {
protected:
    void SetUp() override { take_off(7); }
};

TEST_F(ScriptChecks, EveryPrefabACodeSpawnsIsOneItIsCheckedFor) {
    for (const char* word : {"G", "g", "W", "TK", "TK2", "ART", "BF", "HO", "BU", "AA", "DE", "GB", "m3", "a2"}) {
        const SpawnCode code = *parse_spawn_code(shipped_spawns(), word);
        Code c;
        c.spawn = code;
        MissionScript script;
        script.codes.push_back(c);
        script.phases.push_back({0.0, {Step{{0, 1}, {}, true, 1}}});
        std::set<std::string> checked;
        for (const PrefabNeed& need : prefabs_needed(script, shipped_spawns())) checked.insert(need.prefab);

        // Clouds and plants are drawn by chance: enough runs see each of them.
        const std::size_t from = trace.size();
        for (int i = 0; i < 200; ++i) main().spawns.run(code);
        std::set<std::string> spawned;
        for (std::size_t i = from; i < trace.size(); ++i) {
            if (trace[i]["ev"] == "spawn") spawned.insert(trace[i]["prefab"].get<std::string>());
        }
        ASSERT_FALSE(spawned.empty()) << word;
        for (const std::string& prefab : spawned) EXPECT_TRUE(checked.count(prefab)) << word << " spawns " << prefab << " unchecked";
    }
}

}  // namespace
}  // namespace sortie
