// CrashReplay: frames kept by game tick, and the replay's frame with its ring and caption.
#include "sdl/crash_replay.h"

namespace sortie {
namespace {
constexpr Tick kKeptTicks = 3 * 60 + 10;   // what a replay shows, and a few frames before
constexpr Color kCaption{255, 211, 90, 255};
}  // namespace

void CrashReplay::keep(const GameView& view, const Look& look, const Lens& lens, Vec2 canvas) {
    if (!view.flight_shown()) return;
    const Tick now = view.tick();
    while (!frames_.empty() && (frames_.front().tick < now - kKeptTicks || frames_.front().tick > now)) frames_.pop_front();
    if (!frames_.empty() && frames_.back().tick == now) frames_.pop_back();   // a still world: the newest frame of a tick
    frames_.push_back({now, lens, canvas, look});
}

const Look* CrashReplay::frame(const GameView& view) {
    const std::optional<GameView::Watch> watch = view.watch();
    if (!watch || frames_.empty()) return nullptr;
    // Half speed: each tick of the replay shows half a tick of the flight.
    const Tick wanted = watch->crash_tick - watch->watched_ticks + watch->shown / 2;
    const Frame* shown = &frames_.front();
    for (const Frame& f : frames_) {
        if (f.tick <= wanted) shown = &f;
    }
    showing_ = shown->look;
    // What hit the aircraft moved steadily: where it was when this frame was drawn.
    const Vec2 centre = watch->centre - watch->velocity * (static_cast<double>(watch->crash_tick - shown->tick) / 60);
    const Vec2 at = shown->lens.to_screen(centre);
    const Vec2 half = watch->half * shown->lens.zoom + Vec2{10, 10};
    const Vec2 canvas = shown->canvas;
    showing_.push_back(RingPiece{static_cast<float>(at.x - half.x), static_cast<float>(at.y - half.y), static_cast<float>(2 * half.x),
                                 static_cast<float>(2 * half.y), true});
    // On one line across a narrow screen too, however long the language's words.
    const int across = static_cast<int>(canvas.x) - 48;
    showing_.push_back(WordsPiece{heading_.text(), 40, kCaption, 0, Align::Centre, {canvas.x / 2, 150}, false, across});
    showing_.push_back(WordsPiece{hint_.text(), 30, Color{244, 241, 222, 255}, 0, Align::Centre, {canvas.x / 2, canvas.y - 100}, false, across});
    return &showing_;
}

}  // namespace sortie
