// The desktop's sound back end with the game's own compressed sounds: every sound decodes through
// SDL_mixer, the music stems keep their exact common length (so layered stems stay together
// and loop without drifting), and a sound whose file holds only the stretch the game plays
// still plays "from 6.5 s" at the right sample.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/widgets.h"
#include "sdl/audio.h"

namespace {

const std::string kSounds = std::string(SORTIE_BUILD_DIR) + "/assets/sounds/";

struct Device {
    Device() { SDL_Init(SDL_INIT_AUDIO); }
    ~Device() { SDL_Quit(); }
};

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
    for (const Case& c : {Case{6.5, whole}, Case{6.8, whole - 2 * 13230}, Case{0.0, whole}}) {
        SCOPED_TRACE(c.from);
        audio.play(crash, c.from);
        ASSERT_NE(Mix_GetChunk(0), nullptr);
        EXPECT_EQ(Mix_GetChunk(0)->alen, c.bytes_left);
    }
}

}  // namespace
