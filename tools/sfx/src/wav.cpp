// RIFF/WAVE encoding, little-endian whatever the host.
#include "sfx/wav.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace sfx {
namespace {

// Encodes samples as 16-bit mono PCM and saves them as a WAV file. The put helpers append bytes
// lowest first by shifting, so the host's byte order plays no part; encode_wav builds the whole
// file in memory with them, and write_wav stores it through a temporary file.
void put_u16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put_u16(out, v & 0xFFFF);
    put_u16(out, v >> 16);
}

void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encode_wav(std::span<const double> samples, int sample_rate) {
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    const auto rate = static_cast<std::uint32_t>(sample_rate);

    std::vector<std::uint8_t> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes, hence 36.
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, kChannels);
    put_u32(out, rate);
    put_u32(out, rate * kChannels * kBytesPerSample);
    put_u16(out, kChannels * kBytesPerSample);
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_bytes);
    for (const double s : samples) {
        // Clamping first keeps louder samples from wrapping round. 0.5 becomes 16383.5 and rounds
        // to 16384, while -1.0 gives -32767, so both signs scale alike.
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put_u16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

void write_wav(const std::filesystem::path& path, std::span<const double> samples,
               int sample_rate) {
    const std::vector<std::uint8_t> bytes = encode_wav(samples, sample_rate);
    // The suffix is added to the full name, so the temporary file sits in the same folder and the
    // rename stays on one file system.
    std::filesystem::path temp = path;
    temp += ".part";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) throw std::runtime_error("cannot write " + temp.string());
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) {
        // A failed rename leaves no temporary file behind if it can be removed; an error from the
        // removal itself is ignored.
        std::filesystem::remove(temp, error);
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace sfx
