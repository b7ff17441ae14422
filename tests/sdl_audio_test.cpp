// The desktop's sound back end with the game's own compressed sounds: every sound decodes through
// SDL_mixer, the music stems keep their exact common length (so layered stems stay together
// and loop without drifting), and a sound whose file holds only the stretch the game plays
// still plays "from 6.5 s" at the right sample.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/widgets.h"
#include "sdl/audio.h"
#include "sdl/music_streams.h"

namespace {

// Compares what the SDL back end plays with the mixer's own full decode of the same sound files.
// Each test brings up SDL, opens the audio device and then decodes, in that order, because the
// mixer converts a loaded sound to the format of the open device. The music tests pull samples by
// calling mix() themselves, so the play position moves on by the amount asked for, not by the
// clock. Expected offsets are therefore sums of the earlier mix lengths.
const std::string kSounds = std::string(SORTIE_BUILD_DIR) + "/assets/sounds/";

// Declared before the audio object in each test, so it is destroyed after it: SDL shuts down last,
// even when a failed assertion leaves the test early.
struct Device {
    Device() { SDL_Init(SDL_INIT_AUDIO); }
    ~Device() { SDL_Quit(); }
};

// Gives the length after conversion to the device's format, not the size of the file. A sound that
// does not load records a failure and counts as 0 bytes.
Uint32 decoded_bytes(const std::string& name) {
    Mix_Chunk* c = Mix_LoadWAV((kSounds + name + ".ogg").c_str());
    EXPECT_NE(c, nullptr) << name << ": " << Mix_GetError();
    const Uint32 bytes = c ? c->alen : 0;
    Mix_FreeChunk(c);
    return bytes;
}

TEST(SdlAudio, GameSoundsDecodeAndMusicStemsShareOneLength) {
    Device device;
    sortie::SdlAudio audio;
    ASSERT_TRUE(audio.open()) << Mix_GetError();
    for (const char* name : {"up", "cruise", "wind", "crash", "explosion"}) EXPECT_GT(decoded_bytes(name), 0u) << name;
    const Uint32 music = decoded_bytes("music1");
    // 44100 samples a second, 2 bytes each, for 32 s is 2822400 bytes.
    EXPECT_EQ(music, 44100u * 2 * 32) << "32 s of mono 16-bit samples";
    EXPECT_EQ(decoded_bytes("music2"), music);
    EXPECT_EQ(decoded_bytes("music3"), music);
}

TEST(SdlAudio, PlaysATrimmedSoundFromItsOwnTime) {
    Device device;
    sortie::SdlAudio audio;
    ASSERT_TRUE(audio.open()) << Mix_GetError();
    ASSERT_TRUE(audio.load("crash", kSounds + "crash.ogg", 6.5));
    const Uint32 whole = decoded_bytes("crash");
    sortie::AudioPlayer crash;
    crash.sound = "crash";
    struct Case {
        double from;
        Uint32 bytes_left;
    };
    // The file begins at 6.5 s of the full sound. Starting at 6.8 s skips 0.3 s, which is 13230
    // samples or 26460 bytes; a start before 6.5 s plays the file from its beginning.
    for (const Case& c : {Case{6.5, whole}, Case{6.8, whole - 2 * 13230}, Case{0.0, whole}}) {
        SCOPED_TRACE(c.from);
        audio.play(crash, c.from);
        ASSERT_NE(Mix_GetChunk(0), nullptr);
        EXPECT_EQ(Mix_GetChunk(0)->alen, c.bytes_left);
    }
}

}  // namespace

// ---- the music streams -----------------------------------------------------------------------

namespace music {

using sortie::MusicStreams;

// music1 decoded whole by the mixer, as mono 16-bit samples.
std::vector<Sint16> whole(const std::string& name) {
    Mix_Chunk* c = Mix_LoadWAV((kSounds + name + ".ogg").c_str());
    EXPECT_NE(c, nullptr) << Mix_GetError();
    if (!c) return {};
    // alen counts bytes, so the end is found on the byte pointer before the cast. The samples are
    // copied because the chunk's buffer goes when it is freed.
    std::vector<Sint16> samples(reinterpret_cast<Sint16*>(c->abuf), reinterpret_cast<Sint16*>(c->abuf + c->alen));
    Mix_FreeChunk(c);
    return samples;
}

// The buffer starts silent, so the result is the streams' share alone. mix() takes bytes, hence
// twice the sample count.
std::vector<Sint16> mixed(MusicStreams& streams, int samples) {
    std::vector<Sint16> out(samples, 0);
    streams.mix(reinterpret_cast<Uint8*>(out.data()), samples * 2);
    return out;
}

// The largest difference between `got` and `want` from `want_from` on; two decoders of one file
// differ in their last bits only.
int largest_gap(const std::vector<Sint16>& got, const std::vector<Sint16>& want, size_t want_from) {
    int gap = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        // Past its end `want` counts as silence. The subtraction is done in int, since two 16-bit
        // samples can differ by up to 65535.
        const int w = want_from + i < want.size() ? want[want_from + i] : 0;
        gap = std::max(gap, std::abs(got[i] - w));
    }
    return gap;
}

constexpr int kRate = 44100;
constexpr int kClose = 8;   // of 32767

}  // namespace music

TEST(MusicStreams, PlayAsTheWholeDecodeDoesLoopingPausedAndSilentlyMuted) {
    using namespace music;
    Device device;
    sortie::SdlAudio audio;
    ASSERT_TRUE(audio.open()) << Mix_GetError();
    const std::vector<Sint16> want = whole("music1");
    ASSERT_EQ(want.size(), 32u * kRate);

    // The output is mono at the rate of the reference decode, so sample n of one can be compared
    // with sample n of the other.
    MusicStreams streams({kRate, AUDIO_S16SYS, 1}, false);
    EXPECT_FALSE(streams.add("crash", kSounds + "crash.ogg")) << "a short sound is the mixer's";
    EXPECT_FALSE(streams.add("nothing", kSounds + "nothing.ogg"));
    ASSERT_TRUE(streams.add("music1", kSounds + "music1.ogg"));

    EXPECT_EQ(largest_gap(mixed(streams, kRate), std::vector<Sint16>(kRate, 0), 0), 0) << "not started";
    streams.play("music1", 0, true, MIX_MAX_VOLUME);
    EXPECT_LE(largest_gap(mixed(streams, kRate), want, 0), kClose) << "the first second";

    streams.set_paused(true);
    EXPECT_EQ(largest_gap(mixed(streams, kRate), std::vector<Sint16>(kRate, 0), 0), 0) << "paused";
    streams.set_paused(false);
    // One second was mixed before the pause, so playing resumes at sample 44100; the second mixed
    // while paused must not count.
    EXPECT_LE(largest_gap(mixed(streams, kRate / 2), want, kRate), kClose) << "goes on where it paused";

    streams.set_volume("music1", 0);
    EXPECT_EQ(largest_gap(mixed(streams, kRate / 2), std::vector<Sint16>(kRate / 2, 0), 0), 0) << "muted";
    streams.set_volume("music1", MIX_MAX_VOLUME);
    // A muted stream still moves on: 1 s, then 0.5 s after the pause, then 0.5 s muted puts it at
    // 2 s.
    EXPECT_LE(largest_gap(mixed(streams, kRate), want, 2 * kRate), kClose) << "muted, it went on playing";

    // From half a second before the end: the end, then the beginning again without a gap.
    streams.play("music1", 31 * kRate + kRate / 2, true, MIX_MAX_VOLUME);
    const std::vector<Sint16> round = mixed(streams, kRate);
    // Starting at 31.5 s of 32, the first 22050 samples are the end of the music and the other
    // 22050 its beginning.
    EXPECT_LE(largest_gap({round.begin(), round.begin() + kRate / 2}, want, 31 * kRate + kRate / 2), kClose);
    EXPECT_LE(largest_gap({round.begin() + kRate / 2, round.end()}, want, 0), kClose) << "looped";

    streams.play("music1", 31 * kRate + kRate / 2, false, MIX_MAX_VOLUME);
    const std::vector<Sint16> once = mixed(streams, kRate);
    EXPECT_EQ(largest_gap({once.begin() + kRate / 2, once.end()}, std::vector<Sint16>(kRate / 2, 0), 0), 0)
        << "without a loop it ends";

    streams.play("music1", 0, true, MIX_MAX_VOLUME);
    streams.stop("music1");
    EXPECT_EQ(largest_gap(mixed(streams, kRate), std::vector<Sint16>(kRate, 0), 0), 0) << "stopped";
}

TEST(MusicStreams, AddToWhatIsThereInFloatsOnTwoChannels) {
    using namespace music;
    Device device;
    sortie::SdlAudio audio;
    ASSERT_TRUE(audio.open()) << Mix_GetError();
    const std::vector<Sint16> want = whole("music2");
    MusicStreams streams({kRate, AUDIO_F32SYS, 2}, false);
    ASSERT_TRUE(streams.add("music2", kSounds + "music2.ogg"));
    streams.play("music2", 0, true, MIX_MAX_VOLUME / 2);
    // A buffer already holding 0.25 shows whether mix() adds to it or overwrites it. It has two
    // floats per frame, left and right.
    std::vector<float> out(2 * kRate, 0.25f);
    streams.mix(reinterpret_cast<Uint8*>(out.data()), static_cast<int>(out.size() * sizeof(float)));
    float gap = 0;
    for (int i = 0; i < kRate; ++i) {
        // Half volume halves the sample: 16384 becomes about 0.25, and 0.5 with what was there.
        // Both channels must carry the same mono music.
        const float w = 0.25f + want[i] / 32767.0f * 0.5f;
        gap = std::max({gap, std::abs(out[2 * i] - w), std::abs(out[2 * i + 1] - w)});
    }
    EXPECT_LE(gap, 1e-3f);
}
