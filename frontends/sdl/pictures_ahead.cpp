// PicturesAhead: the two lists in turn, a frame's pictures at a time, on the clock.
#include "sdl/pictures_ahead.h"

#include <SDL.h>

namespace sortie {

std::optional<double> ahead_budget(double spent_ms, double budget_ms, bool frame_made_picture, bool flight) {
    if (spent_ms < budget_ms) return budget_ms - spent_ms;
    if (frame_made_picture || flight) return std::nullopt;
    return 0.0;
}

void PicturesAhead::plan(std::vector<std::string> screens, const std::vector<std::string>& flights) {
    screens_ = std::move(screens);
    flights_ = &flights;
    lists_done_ = 0;
}

bool PicturesAhead::make(double budget_ms) {
    if (!planned()) return false;
    const Uint64 began = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (lists_done_ < 2) {
        const bool flight = lists_done_ == 1;
        if (!renderer_.warm_up(flight ? *flights_ : screens_, 1, flight)) ++lists_done_;
        if (static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000 / frequency >= budget_ms) break;
    }
    return lists_done_ < 2;
}

}  // namespace sortie
