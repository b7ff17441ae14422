// Output format shared by every stage of the synth.
#pragma once

namespace sfx {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

}  // namespace sfx
