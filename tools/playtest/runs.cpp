// Playtest runs: the flight tick by tick, the last second remembered for the crash analysis.
#include "runs.h"

#include <cmath>
#include <deque>
#include <fstream>
#include <sstream>

#include "engine/prefab_library.h"
#include "headless/pilot_view.h"
#include "headless/tap_search.h"
#include "headless/temp_folder.h"

namespace sortie {
namespace {

constexpr long kCheckBudget = 3'000'000;   // ticks the exact check may try before it says "not known"
constexpr int kRemembered = 64;            // ticks of the flight kept for the check

struct Moment {
    Tick tick;
    FlightState state;               // after the tick
    bool tapped;                     // whether the player tapped before the tick
    std::vector<Obstacle> obstacles; // every one, after the tick
};

const Sprite* sprite_of(const Node& n) {
    for (const Node* c : n.children) {
        if (c->kind() == NodeKind::Sprite) return static_cast<const Sprite*>(c);
    }
    return nullptr;
}

// The solid body the aircraft touches: one whose box met its own, grown by two pixels, where it
// stood when the aircraft moved (a tick back) or stands now; a hazard (a shell or a missile, as
// the spawn data marks them) rather than the ground or a target it may graze at the same time.
const Body* what_hit(const World& world, const Bomber& b, const SpawnTable& spawns) {
    const Vec2 c = b.global_position() + b.box.centre;
    const Body* found = nullptr;
    int found_rank = 0;
    world.visit([&](const Node& n) {
        if (n.kind() != NodeKind::Body || &n == &b) return;
        const auto& o = static_cast<const Body&>(n);
        if (!(o.layers & kSolidToAircraft)) return;
        const Vec2 now = o.global_position() + o.box.centre;
        const Vec2 before = now - o.velocity * kTickSeconds;
        auto meets = [&](Vec2 oc) {
            return std::abs(oc.x - c.x) <= o.box.half.x + b.box.half.x + 2 && std::abs(oc.y - c.y) <= o.box.half.y + b.box.half.y + 2;
        };
        if (meets(before) || meets(now)) {
            const SpawnKind* kind = spawns.kind(n.name);
            const int rank = kind && kind->hazard ? 2 : 1;
            if (rank > found_rank) {
                found = &o;
                found_rank = rank;
            }
        }
    });
    return found;
}

}  // namespace

RunRecord fly(const RunPlan& run, const std::vector<Player>& players, const std::string& assets, PictureGap& gaps,
              const std::vector<Probe>& probes) {
    const Player& player = players.at(static_cast<std::size_t>(run.player));
    TempFolder folder("sortie-playtest");
    std::ofstream(folder.path() + "/data.json") << R"({"llc":16})";
    SimOptions options;
    options.seed = run.seed;
    options.data_dir = folder.path();
    options.assets_dir = assets;
    options.reaction = player.reaction;
    Simulator sim(options);
    sim.start();
    sim.run(Scenario::parse("wait 2.5; press start; autopilot " + player.autopilot, "playtest"));
    Main2D& m = sim.game().main;
    if (run.kind == RunPlan::Kind::Survival) {
        sim.run(Scenario::parse("press survival", "playtest"));
    } else {
        sim.run(Scenario::parse("press missions", "playtest"));
        m.checkpoint(run.mission) = run.kind == RunPlan::Kind::Phase ? run.phase : 0;
        sim.run(Scenario::parse("press mission:" + std::to_string(run.mission), "playtest"));
    }

    RunRecord out;
    out.run = run;
    std::deque<Moment> past;
    const Bomber& b = *m.bomber;
    int since_tap = 1000;
    while (m.runs_under_way > 0) {
        const int phase_before = run.mission > 0 ? m.checkpoint(run.mission) : 0;
        const DrawnPicture aircraft_before{b.sprite->sprite, b.sprite->anim, b.sprite->anim_time, b.sprite->global_position()};
        sim.run_ticks(1);
        for (const Probe& p : probes) {
            if (p.each_tick) p.each_tick(sim, run, out);
        }
        if (b.flag == 1 && !b.crash) {
            since_tap = b.velocity.y == -145 ? 0 : since_tap + 1;   // only a tap gives that climb
            past.push_back({sim.game().world.scheduler.now(), {b.global_position().y, b.velocity.y, since_tap}, since_tap == 0,
                            every_obstacle(sim.game().world, b, m.spawns.table)});
            if (past.size() > kRemembered) past.pop_front();
        }
        if (run.kind == RunPlan::Kind::Phase && m.checkpoint(run.mission) != run.phase) break;   // the phase is passed
        if (!b.crash) continue;

        // ---- the crash: what, how close the pictures came, and could it have been flown clear ----
        out.crashed = true;
        out.crash_phase = phase_before;
        const Tick now = sim.game().world.scheduler.now();
        const Body* hit = what_hit(sim.game().world, b, m.spawns.table);
        const SpawnKind* hit_kind = hit ? m.spawns.table.kind(hit->name) : nullptr;
        out.hit = hit ? hit->name : "?";
        if (const Sprite* s = hit ? sprite_of(*hit) : nullptr) {
            const DrawnPicture aircraft{b.sprite->sprite, b.sprite->anim, b.sprite->anim_time, b.sprite->global_position()};
            const DrawnPicture other{s->sprite, s->anim, s->anim_time, s->global_position()};
            DrawnPicture other_before = other;
            other_before.anim_time = std::max(0.0, s->anim_time - kTickSeconds);
            other_before.centre = other.centre - hit->velocity * kTickSeconds;
            out.gap = gaps.between(aircraft, other);
            const int before = gaps.between(aircraft_before, other_before);
            if (before >= 0 && before < out.gap) out.gap = before;
            // The first moment a player could react to it: the tick after it appeared, at most a second back.
            const Tick appeared = now + 1 - static_cast<Tick>(std::lround(s->anim_time * kTicksPerSecond));
            const Tick from = std::max(appeared, now - 60);
            for (std::size_t i = 0; i < past.size(); ++i) {
                const Moment& mo = past[i];
                if (mo.tick < from) continue;
                TapSearch search;
                search.start = mo.state;
                search.x = b.global_position().x;
                search.box = box_of(b);
                search.obstacles = &mo.obstacles;
                search.horizon = static_cast<int>(now - mo.tick) + 30;
                if (hit_kind && hit_kind->place == SpawnPlace::Shell) {
                    for (const Obstacle& o : mo.obstacles) {
                        if (o.shell) search.horizon = std::max(1, std::min(search.horizon, o.gone_after));
                    }
                }
                search.max_nodes = kCheckBudget;
                auto verdict = [](const TapPlan& plan) { return plan.clear ? 1 : plan.nodes >= kCheckBudget ? -1 : 0; };
                out.avoidable = verdict(search_taps(search));
                // As late as this player: its own taps for the first ticks, free choice after them.
                search.forced_ticks = std::min(player.reaction, static_cast<int>(past.size() - 1 - i));
                search.forced = [&past, i](int t, const FlightState&) { return past[i + static_cast<std::size_t>(t)].tapped; };
                out.avoidable_late = out.avoidable == 0 ? 0 : verdict(search_taps(search));
                break;
            }
        }
        if (run.kind != RunPlan::Kind::Survival) break;
        sim.run(Scenario::parse("autopilot off; until-idle", "playtest"));
    }
    if (run.kind == RunPlan::Kind::Survival) out.score = static_cast<int>(m.score);
    for (const Probe& p : probes) {
        if (p.at_end) p.at_end(sim, run, out);
    }
    return out;
}

std::string to_line(const RunRecord& r) {
    std::ostringstream s;
    s << static_cast<int>(r.run.kind) << ' ' << r.run.mission << ' ' << r.run.phase << ' ' << r.run.seed << ' '
      << r.run.player << ' ' << r.crashed << ' ' << r.crash_phase << ' ' << (r.hit.empty() ? "-" : r.hit) << ' ' << r.gap
      << ' ' << r.avoidable << ' ' << r.avoidable_late << ' ' << r.score;
    for (const auto& [k, v] : r.figures) s << ' ' << k << '=' << v;
    return s.str();
}

RunRecord from_line(const std::string& line) {
    std::istringstream s(line);
    RunRecord r;
    int kind = 0;
    s >> kind >> r.run.mission >> r.run.phase >> r.run.seed >> r.run.player >> r.crashed >> r.crash_phase >> r.hit >>
        r.gap >> r.avoidable >> r.avoidable_late >> r.score;
    r.run.kind = static_cast<RunPlan::Kind>(kind);
    if (r.hit == "-") r.hit.clear();
    std::string kv;
    while (s >> kv) {
        const auto eq = kv.find('=');
        if (eq != std::string::npos) r.figures[kv.substr(0, eq)] = std::stod(kv.substr(eq + 1));
    }
    return r;
}

}  // namespace sortie
