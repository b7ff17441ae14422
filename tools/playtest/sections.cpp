// Playtest report sections: fairness, phases, crashes, whole missions, survival, undodgeable flak.
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>

#include "report.h"
#include "variants.h"

namespace sortie {
namespace {

// Turns finished run records into the Markdown sections of the playtest report. Each section
// function returns a title, an empty probe and a writer, which runs later against a filled report
// and works its figures out from the records then. The writers share the counting helpers, so a
// crash cause or a pass rate is worked out the same way wherever it appears. They rely on the
// order of the players: index 1 is the 0.2 s player and index 2 the weaker one. The prefab and
// spawn pointers must be set before the writers that use them run.
std::string percent(int part, int whole) {
    // A dash marks "nothing was tried", which differs from 0 % and avoids a division by zero.
    if (whole == 0) return "–";
    std::ostringstream s;
    // Halves round away from zero: 1 of 8 is 12.5 and prints as 13 %.
    s << std::lround(100.0 * part / whole) << " %";
    return s.str();
}

// Takes a fraction from 0 to 1, not a percentage: 0.1234 prints as 12.3 %. It formats in a stream
// of its own, so the precision does not leak into the report.
std::string one_decimal(double share) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << share * 100 << " %";
    return s.str();
}

// Attempts at one phase and how many ended without a crash; a tally left at zero prints as a dash
// through percent.
struct PhaseTally {
    int tried = 0, passed = 0;
};

// [mission][phase] for one player.
std::map<std::pair<int, int>, PhaseTally> phase_tallies(const Report& r, int player) {
    // A phase with no attempts gets no entry, and the phase table shows a dash for it.
    std::map<std::pair<int, int>, PhaseTally> t;
    for (const RunRecord* rec : r.of(RunPlan::Kind::Phase, player)) {
        PhaseTally& pt = t[{rec->run.mission, rec->run.phase}];
        ++pt.tried;
        if (!rec->crashed) ++pt.passed;
    }
    return t;
}

// Crashes by one cause. The late count is for a perfect player held to the real player's delay.
// The unknown count overlaps the others: a crash found avoidable at once but undecided for the
// late player adds to both avoidable and unknown.
struct CrashTally {
    int count = 0, avoidable = 0, late = 0, unknown = 0;
};

// Groups the crashes by what hit the aircraft, in name order, and writes the count with the
// avoidable ones at once / as late. Five shell crashes, three avoidable at once, one as late and
// one undecided, read "AckAckShell 5 (3 / 1, 1 not known)". Records without a crash are skipped,
// so callers may pass unfiltered lists.
std::string causes(const std::vector<const RunRecord*>& records) {
    std::map<std::string, CrashTally> by;
    for (const RunRecord* r : records) {
        if (!r->crashed) continue;
        CrashTally& c = by[r->hit];
        ++c.count;
        if (r->avoidable == 1) ++c.avoidable;
        if (r->avoidable_late == 1) ++c.late;
        // One undecided verdict is enough. Both stay at -1 when no body was found for the crash,
        // or when the body has no sprite to measure.
        if (r->avoidable < 0 || r->avoidable_late < 0) ++c.unknown;
    }
    if (by.empty()) return "none";
    std::string out, sep;
    for (const auto& [hit, c] : by) {
        out += sep + hit + " " + std::to_string(c.count) + " (" + std::to_string(c.avoidable) + " / " + std::to_string(c.late) +
               (c.unknown ? ", " + std::to_string(c.unknown) + " not known" : "") + ")";
        // Empty on the first round, so the list has no leading comma.
        sep = ", ";
    }
    return out;
}

// The headline figures of one player's runs.
struct Summary {
    // The first three come from phase attempts: tried and passed count attempts, while under
    // counts phases passed less than 60 % of the time.
    int tried = 0, passed = 0, under = 0;
    PhaseTally m16;
    int whole = 0, missions = 0;
    int shells = 0, avoidable = 0, late = 0, widest = -1;
};

// Works through one player's records in a single pass, then totals the phase tallies. It takes the
// record list rather than the report, so that the shapes table can use it on a variant's runs as
// well as on the shipped ones.
Summary summarise(const std::vector<RunRecord>& records, int player) {
    Summary out;
    std::map<std::pair<int, int>, PhaseTally> tallies;
    for (const RunRecord& rec : records) {
        if (rec.run.player != player) continue;
        if (rec.run.kind == RunPlan::Kind::Phase) {
            PhaseTally& pt = tallies[{rec.run.mission, rec.run.phase}];
            ++pt.tried;
            if (!rec.crashed) ++pt.passed;
            continue;   // its crash is counted with its run
        }
        if (rec.run.kind == RunPlan::Kind::Mission) {
            ++out.missions;
            if (!rec.crashed) ++out.whole;
        }
        // Phase attempts have already left the loop, so the widest gap and the shell counts come
        // from whole missions and survival runs.
        if (!rec.crashed) continue;
        out.widest = std::max(out.widest, rec.gap);
        // The name must match the shell's prefab name exactly, as it does where the missions with
        // flak are found.
        if (rec.hit != "AckAckShell") continue;
        ++out.shells;
        if (rec.avoidable == 1) ++out.avoidable;
        if (rec.avoidable_late == 1) ++out.late;
    }
    for (const auto& [key, t] : tallies) {
        out.tried += t.tried;
        out.passed += t.passed;
        // Compared in whole numbers, so exactly 60 % is not under: 12 of 20 gives 120 against 120,
        // 11 of 20 gives 110 and counts. The test uses the unrounded share: 119 of 200 prints as
        // 60 % yet counts as under.
        if (t.passed * 10 < t.tried * 6) ++out.under;
    }
    // When mission 16 was not flown the tally stays at zero and its column shows a dash.
    if (tallies.count({16, 1})) out.m16 = tallies.at({16, 1});
    return out;
}

// The highest climb from rest in `seconds` at the human tap rate.
double fly_tick_climb(double seconds) {
    // Height, vertical speed and ticks since the last tap. The large tap age means no earlier tap
    // holds back the first one.
    FlightState st{1000, 0, 1000};
    // Rounded rather than cut, so a difference such as 0.3 s stored slightly low still gives all
    // of its 18 ticks. A negative time gives no ticks and a climb of 0.
    const int ticks = static_cast<int>(std::lround(seconds * kTicksPerSecond));
    // Taps at every tick the rate limit allows. Height is measured downwards, so the climb is the
    // start minus the end.
    for (int t = 0; t < ticks; ++t) st = fly_tick(st, may_tap(st));
    return 1000 - st.y;
}

}  // namespace

// Returns pointers into the report's own records, in their order. They hold only while that vector
// is neither changed nor destroyed.
std::vector<const RunRecord*> Report::of(RunPlan::Kind kind, int player) const {
    std::vector<const RunRecord*> out;
    for (const RunRecord& r : records) {
        if (r.run.kind == kind && r.run.player == player) out.push_back(&r);
    }
    return out;
}

// Reads the shape from the prefab data, so the report's figures follow a change of the box or the
// shell. If the shell prefab is missing, the core and harmless time keep their defaults.
FlakShape shipped_flak(const PrefabLibrary& prefabs) {
    FlakShape s;
    s.name = "shipped";
    s.aircraft = {prefabs.aircraft_box().centre, prefabs.aircraft_box().half};
    if (const PrefabDef* shell = prefabs.find("AckAckShell")) {
        // Boxes are stored as half sizes, while the core is a full width and height.
        s.core = shell->box.half * 2;
        s.harmless = shell->solid_after;
    }
    return s;
}

// One row per player. The header, the separator line and the row must keep the same seven columns,
// or the Markdown table breaks.
ReportSection fairness_section() {
    return {"Fair and still a threat", {}, [](const Report& r, std::ostream& md) {
        md << "| player | phase attempts passed | phases under 60 % | mission 16, phase 1 | whole missions passed | "
              "shell crashes avoidable: at once / as late | widest gap between the pictures at a crash |\n"
              "|---|---|---|---|---|---|---|\n";
        for (std::size_t p = 0; p < r.players.size(); ++p) {
            // The loop index doubles as the player number stored in each run, so the order of the
            // players must be the one the runs were planned with.
            const Summary u = summarise(r.records, static_cast<int>(p));
            md << "| " << r.players[p].name << " | " << percent(u.passed, u.tried) << " of " << u.tried << " | " << u.under << " | "
               << percent(u.m16.passed, u.m16.tried) << " | " << u.whole << " of " << u.missions << " | " << u.avoidable << " / "
               << u.late << " of " << u.shells << " | " << (u.widest < 0 ? std::string("no crash") : std::to_string(u.widest) + " px")
               << " |\n";
        }
        md << "\nA phase attempt starts at the phase's checkpoint, as a retry does, and passes when the phase ends\n"
              "without a crash; a whole mission is flown from phase 0 without a crash. The exact check searches\n"
              "every tap sequence within the human tap rate from the aircraft's state at the first tick a player\n"
              "could react to what hit it (for a shell, the tick after it appeared; otherwise at most a second\n"
              "back), knowing everything then in the sky: \"at once\" for a perfect player reacting at that tick,\n"
              "\"as late\" for one that reacts as late as the player did and taps as it did meanwhile. The gap is\n"
              "measured between the drawn pictures (their pixels of at least half opacity) in the two frames\n"
              "around the contact; 0 px means they touched.\n";
    }};
}

ReportSection shapes_section() {
    return {"Why this box and this flak", {}, [](const Report& r, std::ostream& md) {
        md << "The 0.2 s player over the same seeds with other shapes of the aircraft's box and the shell's\n"
              "deadly core and warning; only those numbers differ (the spawn places, speeds, lifetimes and the\n"
              "scripts are the same). The shipped shape is the last row.\n\n"
              "| shape | phase attempts passed | phases under 60 % | mission 16, phase 1 | whole missions passed | "
              "shell crashes avoidable: at once / as late |\n|---|---|---|---|---|---|\n";
        auto row = [&](const std::string& name, const std::vector<RunRecord>& records) {
            // Player 1 is fixed here because the other shapes are flown by the 0.2 s player alone.
            const Summary u = summarise(records, 1);
            md << "| " << name << " | " << percent(u.passed, u.tried) << " | " << u.under << " | " << percent(u.m16.passed, u.m16.tried)
               << " | " << u.whole << " of " << u.missions << " | " << u.avoidable << " / " << u.late << " of " << u.shells << " |\n";
        };
        for (const VariantRuns& v : r.variants) row(v.shape.name, v.records);
        const FlakShape s = shipped_flak(*r.prefabs);
        // A separate stream keeps the two-decimal format of the seconds out of the report's
        // stream.
        std::ostringstream name;
        name << "**shipped**: box " << std::lround(s.aircraft.half.x * 2) << " × " << std::lround(s.aircraft.half.y * 2) << ", core "
             << std::lround(s.core.x) << " px, hits from " << std::fixed << std::setprecision(2) << s.harmless << " s";
        // Written after the variants, as the text above promises that the shipped shape is the
        // last row.
        row(name.str(), r.records);
        if (r.variants.empty()) md << "\n(The other shapes were left out of this run: `--quick`.)\n";
    }};
}

// The box, core and harmless time are filled in from the prefab data, but the 100 px, 400 px, 300
// px/s and half second in the text are fixed words. They must be changed by hand along with the
// spawn data.
ReportSection reading_section() {
    return {"How the shipped shape plays", {}, [](const Report& r, std::ostream& md) {
        const FlakShape s = shipped_flak(*r.prefabs);
        // The aircraft flies at x 240, and its box may sit off centre, so both sides are worked
        // out from the box's own centre.
        const double box_left = 240 + s.aircraft.centre.x - s.aircraft.half.x, box_right = 240 + s.aircraft.centre.x + s.aircraft.half.x;
        // Shells start at 340, 100 px ahead, and drift back at 300 px/s. A harmless time of 0.4 s
        // would put the shell at 340 - 120 = 220, already 20 px behind x 240.
        const double shell_x = 340 - 300 * s.harmless;   // where a shell stands when it can first hit
        // These format settings stay on the shared stream, so a later section that prints a
        // floating-point number directly gets two decimals too; whole numbers are unaffected.
        md << std::fixed << std::setprecision(2)
           << "- A shell appears 100 px ahead of the aircraft, within 400 px of its height, and drifts back at\n"
           << "  300 px/s for half a second. For its first " << s.harmless << " s a ring closes on the point where it will\n"
           << "  burst; then only its " << std::lround(s.core.x) << " px core can hit, drawn solid in the burst.\n"
           << "- A player 0.2 s late has " << (s.harmless - 0.2) << " s to move once it sees a shell, up to about "
           << std::lround(fly_tick_climb(s.harmless - 0.2)) << " px of climb,\n"
           << "  against a band of " << std::lround(s.aircraft.half.y * 2 + s.core.y) << " px to clear (the aircraft's box, "
           << std::lround(s.aircraft.half.y * 2) << " px tall, and the core).\n"
           << "- When it can first hit, a shell's core spans x " << std::lround(shell_x - s.core.x / 2) << " to "
           << std::lround(shell_x + s.core.x / 2) << ", at the aircraft's tail (its box spans x\n  " << std::lround(box_left)
           << " to " << std::lround(box_right) << "): a shell can hit only in the last moments of its life, as it leaves the\n"
           << "  aircraft behind.\n"
           << "- Flak stays a threat: the weaker player still goes down to shells, and a burst of four caught\n"
           << "  at a bad moment cannot be dodged by anyone as late (the last section).\n";
    }};
}

// One row per phase of every mission, with a column per player. Player columns are added by loops,
// so the separator loop must run as often as the heading loop.
ReportSection phases_section() {
    return {"Phase by phase", {}, [](const Report& r, std::ostream& md) {
        md << "Share of attempts passed; for the 0.2 s player, what brought it down (and how many of those crashes\n"
              "were avoidable at once / as late).\n\n| mission | phase |";
        for (const Player& p : r.players) md << ' ' << p.name << " |";
        md << " what hit the 0.2 s player (avoidable) |\n|---|---|";
        for (std::size_t i = 0; i < r.players.size(); ++i) md << "---|";
        md << "---|\n";
        // Tallied once per player before the rows are written, rather than going through all the
        // records again for every cell.
        std::vector<std::map<std::pair<int, int>, PhaseTally>> tallies;
        for (std::size_t p = 0; p < r.players.size(); ++p) tallies.push_back(phase_tallies(r, static_cast<int>(p)));
        for (int k = 1; k <= r.missions(); ++k) {
            for (int ph = 0; ph < r.phases[static_cast<std::size_t>(k)]; ++ph) {
                md << "| " << k << " | " << ph << " |";
                for (const auto& t : tallies) {
                    // Looked up with find, because a phase may have no attempts, for instance when
                    // its mission was left out on the command line.
                    const auto it = t.find({k, ph});
                    md << ' ' << (it == t.end() ? "–" : percent(it->second.passed, it->second.tried)) << " |";
                }
                std::vector<const RunRecord*> these;
                // Only the 0.2 s player's crashes are broken down here, as the column's heading
                // says.
                for (const RunRecord* rec : r.of(RunPlan::Kind::Phase, 1)) {
                    if (rec->run.mission == k && rec->run.phase == ph) these.push_back(rec);
                }
                md << ' ' << causes(these) << " |\n";
            }
        }
    }};
}

// The causes and the two gap columns are taken from the same filtered crashes, so in each row the
// cause counts add up to the sum of the gap counts.
ReportSection crashes_section() {
    return {"What brought the aircraft down", {}, [](const Report& r, std::ostream& md) {
        md << "Every crash of every run (phase attempts, whole missions and survival), with how many of them a\n"
              "perfect player could have avoided from the same position (at once / as late as the player), and the\n"
              "gaps between the pictures.\n\n"
              "| player | crashes | gaps of 0 px | gaps of 1 px or more |\n|---|---|---|---|\n";
        for (std::size_t p = 0; p < r.players.size(); ++p) {
            std::vector<const RunRecord*> all;
            int touching = 0, apart = 0;
            for (const RunRecord& rec : r.records) {
                if (rec.run.player != static_cast<int>(p) || !rec.crashed) continue;
                if (rec.run.kind == RunPlan::Kind::Phase && rec.run.phase == 0) continue;   // its whole mission's crash
                all.push_back(&rec);
                if (rec.gap == 0) ++touching;
                else ++apart;
            }
            md << "| " << r.players[p].name << " | " << causes(all) << " | " << touching << " | " << apart << " |\n";
        }
    }};
}

// Passes are shown as plain counts, not percentages: each player flies a mission once per seed, so
// the number of seeds is what every cell is out of.
ReportSection missions_section() {
    return {"Whole missions", {}, [](const Report& r, std::ostream& md) {
        md << "Runs from phase 0 passed without a crash, of " << r.seeds << ", and how many of the weaker player's\n"
              "runs shells brought down.\n\n| mission | flak |";
        for (const Player& p : r.players) md << ' ' << p.name << " |";
        md << " weaker: brought down by shells |\n|---|---|";
        for (std::size_t i = 0; i < r.players.size(); ++i) md << "---|";
        md << "---|\n";
        int with_flak = 0, weaker_shot = 0;
        for (int k = 1; k <= r.missions(); ++k) {
            // Taken from the mission's script, not from whether a shell was met in flight.
            const bool flak = r.flak[static_cast<std::size_t>(k)];
            md << "| " << k << " | " << (flak ? "yes" : "no") << " |";
            for (std::size_t p = 0; p < r.players.size(); ++p) {
                int passed = 0;
                for (const RunRecord* rec : r.of(RunPlan::Kind::Mission, static_cast<int>(p))) {
                    if (rec->run.mission == k && !rec->crashed) ++passed;
                }
                md << ' ' << passed << " |";
            }
            int shot = 0;
            // Player 2 is the weaker one. Only crashes blamed on a shell count, so a run lost to
            // the ground or a target is not included.
            for (const RunRecord* rec : r.of(RunPlan::Kind::Mission, 2)) {
                if (rec->run.mission == k && rec->crashed && rec->hit == "AckAckShell") ++shot;
            }
            md << ' ' << shot << " |\n";
            if (flak) {
                ++with_flak;
                // A mission counts once however many runs were shot down: 7 of 20 adds one, the
                // same as 1 of 20.
                if (shot > 0) ++weaker_shot;
            }
        }
        md << "\nShells brought the weaker player down in " << weaker_shot << " of the " << with_flak << " missions that have flak.\n";
    }};
}

ReportSection survival_section() {
    return {"Survival", {}, [](const Report& r, std::ostream& md) {
        md << "| player | runs | median score | lowest | highest | runs a crash ended | what ended them |\n"
              "|---|---|---|---|---|---|---|\n";
        for (std::size_t p = 0; p < r.players.size(); ++p) {
            const auto runs = r.of(RunPlan::Kind::Survival, static_cast<int>(p));
            // Survival is not flown when single missions were chosen. Skipping the player also
            // keeps the median, lowest and highest from reading an empty list.
            if (runs.empty()) continue;
            std::vector<int> scores;
            int ended = 0;
            for (const RunRecord* rec : runs) {
                scores.push_back(rec->score);
                if (rec->crashed) ++ended;
            }
            // The three score figures below are read by position, so they need this order.
            std::sort(scores.begin(), scores.end());
            // With an even number of runs the median is the upper of the two middle scores: 10,
            // 20, 30 and 40 give 30.
            md << "| " << r.players[p].name << " | " << runs.size() << " | " << scores[scores.size() / 2] << " | "
               << scores.front() << " | " << scores.back() << " | " << ended << " | " << causes(runs) << " |\n";
        }
    }};
}

// Needs no flight records: the shares are searched afresh while the report is written, for every
// shape in turn, so raising the sample count lengthens this step.
ReportSection undodgeable_section() {
    return {"Flak no one can dodge", {}, [](const Report& r, std::ostream& md) {
        const FlakShape shipped = shipped_flak(*r.prefabs);
        // Built from the prefabs and not from the variant runs, so the table is complete even when
        // those runs were left out.
        std::vector<FlakShape> shapes = flak_variants(*r.prefabs);
        std::ostringstream name;
        name << "**shipped**: box " << std::lround(shipped.aircraft.half.x * 2) << " × " << std::lround(shipped.aircraft.half.y * 2)
             << ", core " << std::lround(shipped.core.x) << " px, hits from " << std::fixed << std::setprecision(2)
             << shipped.harmless << " s";
        FlakShape s = shipped;
        s.name = name.str();
        // Added last, so the shipped shape closes the table here as it does in the shapes section.
        shapes.push_back(s);
        constexpr int kSamples = 4000;
        md << "Share of single shells and bursts that no tap sequence (at most 7.5 taps a second) can dodge, by\n"
              "exact search over " << kSamples << " bursts each, drawn as the game draws them around an aircraft caught at\n"
              "any moment of a level hold at a middle height.\n\n"
              "| shape | player | one shell | burst of 3 | burst of 4 |\n|---|---|---|---|---|\n";
        for (const FlakShape& shape : shapes) {
            const UndodgeableShares u = undodgeable_shares(shape, *r.spawns, kSamples);
            // The rows follow the three reaction names of the search, not the report's players.
            // The second index picks the burst: 0 for one shell, 1 for three, 2 for four.
            for (int p = 0; p < 3; ++p) {
                md << "| " << shape.name << " | " << kReactionNames[p] << " | " << one_decimal(u.share[p][0]) << " | "
                   << one_decimal(u.share[p][1]) << " | " << one_decimal(u.share[p][2]) << " |\n";
            }
        }
    }};
}

// The order here is the order in the report. Both the probes and the writers are taken from this
// list, so a section left out of it neither measures nor prints anything.
std::vector<ReportSection> report_sections() {
    return {fairness_section(), reading_section(), shapes_section(), phases_section(), crashes_section(), missions_section(), survival_section(),
            undodgeable_section()};
}

}  // namespace sortie
