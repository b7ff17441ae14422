// The closing sequences' shared steps, in the order the trace shows them.
#include "flight/closing.h"

namespace sortie {
namespace {
constexpr double kCrashSoundFrom = 6.5;  // seconds into the crash sound: its impact
constexpr double kGameOverAbove = 100;   // GAME OVER stands this far above the wreck
}  // namespace

void begin_crash(FlightHost& host, bool clear_narration, const std::string& detail) {
    Bomber& b = host.aircraft();
    host.show_card(ClosingCard::GameOver, kGameOverAbove, detail);
    if (clear_narration) b.instructions->set_text(" ");
    b.crash_sound->play(kCrashSoundFrom);
}

void end_crash(FlightHost& host) { host.aircraft().crash_sound->stop(); }

void return_to_menu(FlightHost& host, RunKind kind, ClosingCard card) {
    Bomber& b = host.aircraft();
    b.velocity = {0, 0};
    b.flag = 0;
    b.x = 1;
    b.move_to(host.menu_after(kind));
    b.silence_flight_sounds();
    host.hide_card(card);
}

void clear_crash(FlightHost& host) {
    Bomber& b = host.aircraft();
    b.camera->set_smoothing(true);
    b.crash = false;
}

}  // namespace sortie
