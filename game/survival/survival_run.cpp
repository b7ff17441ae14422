// The survival run: the waves, the score, and its end under a closing card.
#include "survival/survival_run.h"

#include <string>

#include "flight/closing.h"
#include "flight/run_guard.h"

namespace sortie {
namespace {
constexpr double kSurvivedAbove = 200;  // the victory card stands this far above the aircraft
constexpr double kSurvivedSeconds = 3;  // the aircraft at rest under it
constexpr double kFasterEachBlock = 10;
}  // namespace

void SurvivalRun::wave_second(int missiles) {
    Spawns& spawns = host_.spawns();
    spawns.make(spawns.table.ground_tile(), spawns.table.ground_place);
    for (int m = 0; m < missiles; ++m) spawns.create("Missile", spawns.table.missile_place);
}

std::string SurvivalRun::score_run(int run_score) {
    Bomber& b = host_.aircraft();
    const bool new_high = run_score > host_.high_score();
    host_.survival_scored(run_score);
    host_.background_music();
    host_.ad_roll(AdDraw::Always);
    b.highscore->set_text(" ");
    b.scorelabel->set_text(" ");
    // The run's score stays on screen with the card, marked when it is a new best.
    return (new_high ? words_.new_high_score : words_.score)({whole_text(run_score)});
}

Task SurvivalRun::start() {
    co_await owned_by(routines);
    if (host_.runs_under_way() > 0) co_return;  // one run at a time, whatever path the start came by
    RunGuard guard(host_.runs_under_way());
    Bomber& b = host_.aircraft();
    Spawns& spawns = host_.spawns();

    // ---- set-up (the speed stays as the last flight left it) ---------------------------------------
    b.take_off();
    for (AudioPlayer* track : b.music) track->stop();
    int wave = 0;
    int& run_score = run_score_;
    run_score = 0;
    b.highscore->set_text(words_.high_score({whole_text(host_.high_score())}));
    b.scorelabel->set_text(words_.score({"0"}));

    // ---- get ready -------------------------------------------------------------------------------
    for (int step = 1; step <= 3; ++step) {
        if (b.crash) break;
        spawns.make(spawns.table.ground_tile(), spawns.table.ground_place);
        if (step == 1) b.instructions->set_text(words_.get_ready.text());
        if (step == 3) b.instructions->set_text(" ");
        co_await wait(1);
    }

    // ---- the waves -------------------------------------------------------------------------------
    while (wave < kWaves) {
        host_.speed() = kTuning.spawn_speed;
        ++wave;
        const int missiles = wave + 1;
        if (!b.crash) b.levellabel->set_text(words_.level({whole_text(wave)}));
        for (int block = 0; block < kBlocks; ++block) {
            for (int step = 0; step < kStepsPerBlock && !b.crash; ++step) {
                wave_second(missiles);
                co_await wait(1);
                ++run_score;
                b.scorelabel->set_text(words_.score({whole_text(run_score)}));
                b.levellabel->set_text(" ");
            }
            host_.speed() -= kFasterEachBlock;  // crashed or not
        }
    }

    // ---- the end: a crash, or every wave survived ------------------------------------------------------
    const bool survived = !b.crash;
    const std::string result = score_run(run_score);
    if (survived) {
        // Nothing could stop them: the victory card, with the aircraft at rest for a moment.
        b.flag = 0;
        b.x = 1;
        host_.show_card(ClosingCard::Passed, kSurvivedAbove, result, words_.all_waves.text());
        b.instructions->set_text(" ");
        co_await wait(kSurvivedSeconds);
    } else {
        begin_crash(host_, true, result);
        co_await wait(kCrashSeconds);
        end_crash(host_);
    }
    return_to_menu(host_, RunKind::Survival, survived ? ClosingCard::Passed : ClosingCard::GameOver);
    clear_crash(host_);
}

void SurvivalRun::quit() {
    routines.cancel();
    score_run(run_score_);
    // Every wave and block left out still counts down the speed, as after a crash.
    host_.speed() = kTuning.spawn_speed - kBlocks * kFasterEachBlock;
    Bomber& b = host_.aircraft();
    b.instructions->set_text(" ");
    b.levellabel->set_text(" ");
    return_to_menu(host_, RunKind::Survival, ClosingCard::GameOver);
    clear_crash(host_);
}

}  // namespace sortie
