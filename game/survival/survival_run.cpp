// The survival run: three get-ready seconds, then four waves of ten blocks of 99 one-second
// steps, more missiles each wave and faster each block, one point a second, until a crash.
#include "ads/ad_manager.h"
#include "shell/main2d.h"
#include "shell/run_guard.h"

namespace sortie {
Task Main2D::start_survival() {
    if (runs_under_way > 0) co_return;  // one run at a time, whatever path the start came by
    RunGuard guard(runs_under_way);
    Bomber& b = *bomber;

    // ---- set-up (the speed stays as the last flight left it) ---------------------------------------
    b.flag = 1;
    b.velocity = {0, 0};
    b.camera->set_smoothing(false);
    b.move_to(kFlightStartPlace);  // the first step's spawns come from where the flight begins
    for (AudioPlayer* track : b.music) track->stop();
    int wave = 0;
    int run_score = 0;
    b.highscore->set_text("Highscore: " + whole_text(score));
    b.scorelabel->set_text("Score: 0");

    // ---- get ready -------------------------------------------------------------------------------
    for (int step = 1; step <= 3; ++step) {
        if (b.crash) break;
        make_ground(grdpos);
        if (step == 1) b.instructions->set_text("Get ready");
        if (step == 3) b.instructions->set_text(" ");
        co_await wait(1);
    }

    // ---- the waves -------------------------------------------------------------------------------
    while (wave < kWaves) {
        speed = -300;
        ++wave;
        const int missiles = wave + 1;
        if (!b.crash) b.levellabel->set_text("Level: " + whole_text(wave));
        for (int block = 0; block < kBlocks; ++block) {
            for (int step = 0; step < kStepsPerBlock && !b.crash; ++step) {
                make_ground(grdpos);
                for (int m = 0; m < missiles; ++m) create_missile(initial_pos);
                co_await wait(1);
                ++run_score;
                b.scorelabel->set_text("Score: " + whole_text(run_score));
                b.levellabel->set_text(" ");
            }
            speed -= 10;  // crashed or not
        }
    }

    const bool survived = !b.crash;
    const bool new_high = run_score > score;
    // ---- the end: a crash, or every wave survived ------------------------------------------------------
    if (run_score > score) {
        score = run_score;
        save_game(llc, score, musicsound, gamesound);
    }
    background_music(1);
    if (startflag == 4) ad_manager->showInterstitial();
    startflag = static_cast<int>(world.random.uniform(0, 5));
    b.highscore->set_text(" ");
    b.scorelabel->set_text(" ");
    auto* words = static_cast<Label*>(passed_overlay->children.front());
    Node* card = survived ? passed_overlay : gameover_overlay;
    // The run's score stays on screen with the card, marked when it is a new best.
    const std::string result = (new_high ? "New high score: " : "Score: ") + whole_text(run_score) + (new_high ? "!" : "");
    if (survived) {
        // Nothing could stop them: the victory card, with the aircraft at rest for a moment.
        b.flag = 0;
        b.x = 1;
        words->set_text("ALL WAVES SURVIVED");
        show_card(*card, 200, result);
        b.instructions->set_text(" ");
        co_await wait(3);
    } else {
        show_card(*card, 100, result);
        b.instructions->set_text(" ");
        b.crash_sound->play(6.5);
        co_await wait(1);
        b.crash_sound->stop();
    }
    b.velocity = {0, 0};
    b.flag = 0;
    b.x = 1;
    b.move_to(kMainMenuPlace);
    silence_flight_sounds();
    hide_card(*card);
    words->set_text("MISSION PASSED");
    b.camera->set_smoothing(true);
    b.crash = false;
}

}  // namespace sortie
