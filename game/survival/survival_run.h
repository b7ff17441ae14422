// SurvivalRun: three get-ready seconds, then four waves of ten blocks of 99 one-second steps,
// more missiles each wave and faster each block, one point a second, until a crash. It reaches
// the rest of the game through a FlightHost.
#pragma once

#include <string>

#include "engine/task.h"
#include "engine/task_scope.h"
#include "engine/word_table.h"
#include "engine/world.h"
#include "flight/flight_host.h"

namespace sortie {

class SurvivalRun {
public:
    static constexpr int kWaves = 4, kBlocks = 10, kStepsPerBlock = 99;

    // The run's words are asked of `words` here: a text it lacks stops the game at start-up.
    SurvivalRun(World& world, FlightHost& host, const WordTable& words) : world_(world), host_(host), words_(words) {}
    SurvivalRun(const SurvivalRun&) = delete;
    SurvivalRun& operator=(const SurvivalRun&) = delete;

    // Throws ContentError at the first of the run's words that `words` lacks.
    static void check_words(const WordTable& words) { (void)Words{words}; }

    // The run, if no other run is under way.
    Task start();
    // The player leaves the run under way: it ends at once, scored as a crash scores it, back at
    // the main menu, without the crash's sound or card.
    void quit();

private:
    auto wait(double seconds) { return world_.scheduler.wait(seconds); }
    // One second of the waves: a ground tile and `missiles` missiles.
    void wave_second(int missiles);
    // The run is over with `run_score`: the high score, the music, the ad roll and the gauges
    // cleared; the line the closing card shows under it.
    std::string score_run(int run_score);

    // What the run's labels and card say.
    struct Words {
        explicit Words(const WordTable& table)
            : high_score(table, "survival.high_score", {"score"}),
              score(table, "survival.score", {"score"}),
              level(table, "survival.level", {"level"}),
              new_high_score(table, "survival.new_high_score", {"score"}),
              get_ready(table, "survival.get_ready"),
              all_waves(table, "survival.all_waves") {}
        Phrase high_score, score, level, new_high_score, get_ready, all_waves;
    };

    World& world_;
    FlightHost& host_;
    const Words words_;
    int run_score_ = 0;   // the run's score: a point a second survived

public:
    // The run's routines, declared last so that they end before the state they touch;
    // routines.cancel() ends a run alone, closing sequence and all.
    TaskScope routines;
};

}  // namespace sortie
