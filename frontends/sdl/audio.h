// SdlAudio: the world's sound players on SDL_mixer: the short sounds decoded whole on channels of
// their own, one per player, and the long ones (the three music stems, layered) streamed as they
// play. Volumes in dB become mixer volumes; -80 dB keeps playing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio_out.h"
#include "sdl/music_streams.h"

namespace sortie {

// Where each sound's file begins in the sound (the synthesiser keeps only the stretch the game
// plays of some), from `assets`/sounds/sounds.json; a sound it does not name begins at 0.
// Throws ContentError when the file is missing or damaged.
std::map<std::string, double> read_sound_starts(const std::string& assets);

class SdlAudio : public AudioOut {
public:
    SdlAudio() = default;
    // Opens the audio device; false when there is none (the game then runs silent).
    bool open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool opened() const { return opened_; }
    // Loads a sound whose file begins `starts_at` seconds into it (a file that holds only the
    // stretch the game plays); false when the file is missing or unreadable. A long sound is
    // only opened here, and decoded as it plays.
    bool load(const std::string& name, const std::string& path, double starts_at = 0);

    void play(const AudioPlayer& player, double from_seconds) override;
    void stop(const AudioPlayer& player) override;
    void volume(const AudioPlayer& player) override;

    void pause_all();
    void resume_all();

    // Mixer volume 0..128 for a level in dB.
    static int mixer_volume(double db);

private:
    int channel_of(const AudioPlayer& player);
    Mix_Chunk* chunk_from(const std::string& sound, double seconds);

    bool opened_ = false;
    int frame_bytes_ = 4;      // bytes of one sample frame in the device format
    int frequency_ = 44100;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, double> starts_;     // seconds of the sound before its file begins
    std::map<std::pair<std::string, long>, Mix_Chunk*> views_;   // chunks starting at an offset
    std::map<const AudioPlayer*, int> channels_;
    std::unique_ptr<MusicStreams> streams_;    // the long sounds; made once the device is open
};

}  // namespace sortie
