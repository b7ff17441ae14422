// Note names as musicians write them: C4, F#3, Bb5 (A4 = 440 Hz).
#pragma once

#include <optional>
#include <string_view>

namespace sfx {

std::optional<double> note_frequency(std::string_view name);

}  // namespace sfx
