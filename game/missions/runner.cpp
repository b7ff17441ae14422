// The mission runner: one routine that plays any mission script a second at a time, with its
// checkpoints, its pass sequence and its crash sequence.
#include <algorithm>

#include "ads/ad_manager.h"
#include "shell/main2d.h"
#include "shell/run_guard.h"

namespace sortie {
int& Main2D::checkpoint(int mission) {
    int* all[16] = {&templlcone,    &templlctwo,    &templlcthree,  &templlcfour,     &templlcfive,    &templlcsix,
                    &templlcseven,  &templlceight,  &templlcnine,   &templlcten,      &templlceleven,  &templlctwelve,
                    &templlcthirteen, &templlcfourteen, &templlcfifteen, &templlcsixteen};
    return *all[mission - 1];
}

void Main2D::release_bomb(Bomb& bomb) {
    const std::size_t i = &bomb == bombs[0] ? 0 : 1;
    released_from_[i] = bomber->position.y;
    burst_at_[i] = 0;
    bomb.move_to({bomb.position.x, bomber->position.y});
    bomb.togbom = true;
    bomb.fuse = true;
}

void Main2D::disarm_bombs() {
    for (Bomb* bomb : bombs) {
        bomb->fuse = false;
        bomb->togbom = false;
        bomb->velocity.y = 0;
    }
}

void Main2D::place_closing_tile(Terrain terrain) {
    if (terrain == Terrain::Ground) create_ground(grdpos);
    else make_water(wtrpos);
}

void Main2D::ad_roll() {
    if (startflag != 4) return;
    ad_manager->showInterstitial();  // shows one only if one is loaded; the roll goes on alike
    startflag = static_cast<int>(world.random.uniform(0, 5));
}

void Main2D::run_codes(const MissionScript& script, const std::vector<Code>& codes, int repetition) {
    ProgressBar& bar = *bomber->levelbar;
    for (const Code& c : codes) {
        if (!c.only_in.empty() && !c.only_in.count(repetition)) continue;
        switch (c.op) {
        case Code::Op::Spawn: run_spawn_code(*this, c.spawn); break;
        case Code::Op::Add: bar.set_value(std::min(bar.value + 1, bar.max)); break;
        case Code::Op::Set: bar.set_value(c.value); break;
        case Code::Op::Release:
            if (c.bombs & 1) release_bomb(*bombs[0]);
            if (c.bombs & 2) release_bomb(*bombs[1]);
            break;
        case Code::Op::Narrate: {
            const int line = c.only_in.empty() ? c.line : c.line_in.at(repetition);
            bomber->instructions->set_text(services.missions->narration().find(script.number, line)->text);
            break;
        }
        case Code::Op::Clear: bomber->instructions->set_text(" "); break;
        case Code::Op::Speed: speed = c.value; break;
        case Code::Op::End: break;  // the pass sequence follows this list, in start_mission
        }
    }
}

Task Main2D::start_mission(int k) {
    if (llc < k - 1) co_return;  // a closed mission: nothing at all happens
    if (runs_under_way > 0) co_return;  // one run at a time, whatever path the start came by
    const MissionScript* script = services.missions ? services.missions->find(k) : nullptr;
    if (!script) co_return;
    RunGuard guard(runs_under_way);

    // ---- set-up -------------------------------------------------------------------------------
    for (AudioPlayer* track : bomber->music) track->stop();
    bomber->instructions->set_text(" ");
    speed = -300;
    bomber->flag = 1;
    bomber->velocity = {0, 0};
    bomber->camera->set_smoothing(false);
    // The first step spawns around the aircraft: it must already stand where the flight begins.
    bomber->move_to(kFlightStartPlace);
    bomber->levelbar->set_shown(true);
    bomber->levelbar->set_max(script->bar_max);

    // ---- the phases, from the checkpoint on ------------------------------------------------------
    bool passed = false;
    const int phase_count = static_cast<int>(script->phases.size());
    for (int p = checkpoint(k); p < phase_count && !bomber->crash; ++p) {
        const Phase& phase = script->phases[static_cast<std::size_t>(p)];
        if (phase.bar) bomber->levelbar->set_value(*phase.bar);
        // Flatten the phase into (step, repetition) pairs, to know which step is its last.
        std::vector<std::pair<const Step*, int>> steps;
        for (const PhaseItem& item : phase.items) {
            if (const auto* s = std::get_if<Step>(&item)) {
                steps.emplace_back(s, 0);
            } else {
                const auto& group = std::get<RepeatGroup>(item);
                for (int i = group.first; i <= group.last; ++i) {
                    for (const Step& s : group.steps) steps.emplace_back(&s, i);
                }
            }
        }
        for (std::size_t n = 0; n < steps.size(); ++n) {
            if (bomber->crash) break;  // the rest of the script is skipped in this same instant
            const auto [step, repetition] = steps[n];
            bomber->wind_sound->play();
            bomber->cruise_sound->play();
            run_codes(*script, step->before, repetition);
            if (step->waits) co_await wait(1);
            run_codes(*script, step->after, repetition);
            const std::vector<Code>& last_list = step->after.empty() ? step->before : step->after;
            if (!last_list.empty() && last_list.back().op == Code::Op::End) {
                passed = true;
                break;
            }
            // The last step of a phase moves the checkpoint on, crash or no crash.
            if (n + 1 == steps.size() && p + 1 < phase_count) checkpoint(k) = p + 1;
        }
        if (passed) break;
    }

    // ---- the mission-passed sequence ------------------------------------------------------------
    if (passed) {
        place_closing_tile(script->closing);
        bomber->levelbar->set_value(script->bar_max);
        show_card(*passed_overlay, 200);
        bomber->flag = 0;
        bomber->x = 1;
        for (int second = 1; second <= 3; ++second) {
            if (second == 3 && script->music_before_return) background_music(1);
            co_await wait(1);
            bomber->wind_sound->play();
            bomber->cruise_sound->play();
            if (second < 3) place_closing_tile(script->closing);
        }
        checkpoint(k) = 0;
        bomber->move_to(kMissionSelectPlace);
        silence_flight_sounds();
        hide_card(*passed_overlay);
        bomber->altlable->set_text(" ");
        bomber->camera->set_smoothing(true);
        if (llc < k) {
            llc = k;
            save_game(llc, score, musicsound, gamesound);
        }
        level_buttons_modulate(llc);
        if (script->ad_roll) ad_roll();
        background_music(1);
        disarm_bombs();
    }

    // ---- the crash sequence ---------------------------------------------------------------------
    if (bomber->crash) {
        show_card(*gameover_overlay, 100);
        if (!script->crash_keeps_narration) bomber->instructions->set_text(" ");
        bomber->crash_sound->play(6.5);
        co_await wait(1);
        bomber->crash_sound->stop();
        bomber->velocity = {0, 0};
        bomber->flag = 0;
        bomber->x = 1;
        bomber->move_to(kMissionSelectPlace);
        silence_flight_sounds();
        hide_card(*gameover_overlay);
        bomber->camera->set_smoothing(true);
        bomber->crash = false;
        background_music(1);
        disarm_bombs();
    }
}

}  // namespace sortie
