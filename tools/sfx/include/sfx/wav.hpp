// 16-bit PCM WAV output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace sfx {

std::vector<std::uint8_t> encode_wav(std::span<const double> samples, int sample_rate);

// Writes next to the target and renames, so a failed build never leaves a
// truncated file that looks up to date.
void write_wav(const std::filesystem::path& path, std::span<const double> samples,
               int sample_rate);

}  // namespace sfx
