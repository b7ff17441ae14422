// Waveform shapes. Saw and square are band-limited with polyBLEP so high
// notes do not alias into harsh inharmonic fizz.
#pragma once

#include <optional>
#include <string_view>

namespace sfx {

enum class Wave { Sine, Square, Saw, Triangle, Noise, Dust };

std::optional<Wave> wave_from_name(std::string_view name);
bool is_tonal(Wave wave);

// One sample of a tonal wave. phase is in [0, 1); sine, triangle and saw
// pass through zero rising at phase 0, so notes start without a step. dt is
// the phase step per sample; duty only matters for square.
double tone_sample(Wave wave, double phase, double dt, double duty);

}  // namespace sfx
