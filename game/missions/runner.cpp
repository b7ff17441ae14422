// The mission runner: one routine that plays any mission script a second at a time, with its
// checkpoints, its pass sequence and its crash sequence.
#include "missions/runner.h"

#include <algorithm>
#include <utility>

#include "flight/closing.h"
#include "flight/run_guard.h"

namespace sortie {
namespace {
constexpr double kPassedAbove = 200;  // MISSION PASSED stands this far above the aircraft
constexpr int kPassSeconds = 3;
}  // namespace

void MissionRunner::place_closing_tile(Terrain terrain) {
    Spawns& spawns = host_.spawns();
    if (terrain == Terrain::Ground) spawns.create_tile("Ground", spawns.table.ground_place);
    else spawns.make(*parse_spawn_code(spawns.table, "W")->action, spawns.table.water_place);
}

void MissionRunner::disarm_bombs() {
    for (Bomb* bomb : host_.bombs()) bomb->disarm();
}

void MissionRunner::set_up(const MissionScript& script) {
    Bomber& b = host_.aircraft();
    for (AudioPlayer* track : b.music) track->stop();
    b.instructions->set_text(" ");
    host_.speed() = kTuning.spawn_speed;
    b.take_off();
    b.levelbar->set_shown(true);
    b.levelbar->set_max(script.bar_max);
}

void MissionRunner::begin_pass(const MissionScript& script) {
    Bomber& b = host_.aircraft();
    place_closing_tile(script.closing);
    b.levelbar->set_value(script.bar_max);
    host_.show_card(ClosingCard::Passed, kPassedAbove, host_.flight_told(script.number));
    b.flag = 0;
    b.x = 1;
}

void MissionRunner::end_pass(const MissionScript& script, int k) {
    Bomber& b = host_.aircraft();
    host_.checkpoint(k) = 0;
    return_to_menu(host_, RunKind::Mission, ClosingCard::Passed);
    b.altlable->set_text(" ");
    b.camera->set_smoothing(true);
    host_.mission_cleared(k);
    if (script.ad_roll) host_.ad_roll(AdDraw::AfterInterstitial);
    host_.background_music();
    disarm_bombs();
}

void MissionRunner::run_codes(const MissionScript& script, std::span<const Code> codes, int repetition) {
    Bomber& b = host_.aircraft();
    ProgressBar& bar = *b.levelbar;
    for (const Code& c : codes) {
        if (!script.runs_in(c, repetition)) continue;
        switch (c.op) {
        case Code::Op::Spawn: host_.spawns().run(c.spawn); break;
        case Code::Op::Add: bar.set_value(std::min(bar.value + 1, bar.max)); break;
        case Code::Op::Set: bar.set_value(c.value); break;
        case Code::Op::Release:
            if (c.bombs & 1) host_.bombs()[0]->release(b.position.y);
            if (c.bombs & 2) host_.bombs()[1]->release(b.position.y);
            break;
        case Code::Op::Narrate: {
            const int line = script.line_shown_in(c, repetition);
            b.instructions->set_text(missions_->narration().find(script.number, line)->text);
            break;
        }
        case Code::Op::Clear: b.instructions->set_text(" "); break;
        case Code::Op::Speed: host_.speed() = c.value; break;
        case Code::Op::End: break;  // the pass sequence follows this list, in start
        }
    }
}

Task MissionRunner::start(int k) {
    co_await owned_by(routines);
    if (host_.missions_cleared() < k - 1) co_return;  // a closed mission: nothing at all happens
    if (host_.runs_under_way() > 0) co_return;  // one run at a time, whatever path the start came by
    const MissionScript* script = missions_ ? missions_->find(k) : nullptr;
    if (!script) co_return;
    RunGuard guard(host_.runs_under_way());
    flying_ = k;
    Bomber& b = host_.aircraft();
    set_up(*script);

    // ---- the phases, from the checkpoint on ------------------------------------------------------
    bool passed = false;
    const int phase_count = static_cast<int>(script->phases.size());
    for (int p = host_.checkpoint(k); p < phase_count && !b.crash && !passed; ++p) {
        const Phase& phase = script->phases[static_cast<std::size_t>(p)];
        if (phase.bar) b.levelbar->set_value(*phase.bar);
        // The phase as it plays, to know which step is its last.
        std::vector<std::pair<const Step*, int>> steps;
        for_each_step(phase, [&](const Step& s, int repetition) { steps.emplace_back(&s, repetition); });
        for (std::size_t n = 0; n < steps.size(); ++n) {
            if (b.crash) break;  // the rest of the script is skipped in this same instant
            const auto [step, repetition] = steps[n];
            b.restart_flight_sounds();
            run_codes(*script, script->codes_of(step->before), repetition);
            if (step->waits) co_await wait(1);
            run_codes(*script, script->codes_of(step->after), repetition);
            const std::span<const Code> last_list = script->codes_of(step->after.count == 0 ? step->before : step->after);
            if (!last_list.empty() && last_list.back().op == Code::Op::End) {
                passed = true;
                break;
            }
            // The last step of a phase moves the checkpoint on, crash or no crash.
            if (n + 1 == steps.size() && p + 1 < phase_count) host_.checkpoint(k) = p + 1;
        }
    }

    // ---- the mission-passed sequence ------------------------------------------------------------
    if (passed) {
        begin_pass(*script);
        host_.mission_passing(k);
        for (int second = 1; second <= kPassSeconds; ++second) {
            if (second == kPassSeconds && script->music_before_return) host_.background_music();
            co_await wait(1);
            b.restart_flight_sounds();
            if (second < kPassSeconds) place_closing_tile(script->closing);
        }
        end_pass(*script, k);
    }

    // ---- the crash sequence (it follows the pass when the crash came in the last second) --------------
    if (b.crash) {
        begin_crash(host_, !script->crash_keeps_narration);
        co_await wait(kCrashSeconds);
        end_crash(host_);
        return_to_menu(host_, RunKind::Mission, ClosingCard::GameOver);
        clear_crash(host_);
        host_.background_music();
        disarm_bombs();
        host_.mission_left(k);
    }
}

void MissionRunner::quit() {
    routines.cancel();
    Bomber& b = host_.aircraft();
    b.instructions->set_text(" ");
    return_to_menu(host_, RunKind::Mission, ClosingCard::GameOver);
    clear_crash(host_);
    host_.background_music();
    disarm_bombs();
    host_.mission_left(flying_);
}

}  // namespace sortie
