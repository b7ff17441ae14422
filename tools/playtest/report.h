// Playtest report: the runs' records and the list of sections that write docs/playtest.md. A
// section may bring a probe that measures something in every run (its figures come back in each
// record's `figures`); to add one, write it in a file of its own and put it in report_sections().
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefab_library.h"
#include "flight/spawn_table.h"
#include "runs.h"
#include "undodgeable.h"

namespace sortie {

// What the same 0.2 s player did with another shape of box and flak.
struct VariantRuns {
    FlakShape shape;
    std::vector<RunRecord> records;
};

struct Report {
    int seeds = 20;
    std::vector<Player> players;
    std::vector<int> phases;            // per mission 1..missions() (index 0 unused): how many phases
    std::vector<bool> flak;             // per mission 1..missions(): whether its script fires shells
    int missions() const { return static_cast<int>(phases.size()) - 1; }
    std::vector<RunRecord> records;
    const PrefabLibrary* prefabs = nullptr;
    const SpawnTable* spawns = nullptr;
    std::string command;                // how the report was made
    std::vector<VariantRuns> variants;  // the 0.2 s player over other shapes

    // The records of one kind and player.
    std::vector<const RunRecord*> of(RunPlan::Kind kind, int player) const;
};

struct ReportSection {
    std::string title;                              // its heading
    Probe probe;                                    // optional measures taken during every run
    std::function<void(const Report&, std::ostream&)> write;
};

// The sections in the order they appear.
std::vector<ReportSection> report_sections();

// The sections this file's neighbours define.
ReportSection fairness_section();
ReportSection reading_section();
ReportSection shapes_section();
ReportSection phases_section();
ReportSection crashes_section();
ReportSection missions_section();
ReportSection survival_section();
ReportSection undodgeable_section();

// The flak shape the game ships, read from its prefab data.
FlakShape shipped_flak(const PrefabLibrary& prefabs);

}  // namespace sortie
