// MusicStreams: the long sounds (the music stems) decoded while they play, a block at a time,
// instead of held whole: three 32-second stems take 8.5 MB decoded and 0.6 MB as the files
// they are, and decoding them whole cost start-up a long stall on one thread. They are mixed
// into SDL_mixer's output through its music hook, under the channels the short sounds play on.
//
// The game's thread tells a stream what to do (play from a sample, stop, a volume, pause) by
// atomics; only the audio thread touches the decoders. One stream per sound: the game has one
// player for each music stem.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

struct stb_vorbis;

namespace sortie {

class MusicStreams {
public:
    struct Device {
        int frequency = 44100;
        SDL_AudioFormat format = AUDIO_S16SYS;
        int channels = 1;
    };
    // Sounds this long or longer are streamed; shorter ones are decoded whole by the mixer.
    static constexpr double kStreamedFrom = 4.0;

    // `hooked`: mixed by the device (the game); a test calls mix itself.
    explicit MusicStreams(Device device, bool hooked = true);
    ~MusicStreams();
    MusicStreams(const MusicStreams&) = delete;
    MusicStreams& operator=(const MusicStreams&) = delete;

    // Takes the file at `path` as the stream `name` when it is an Ogg Vorbis file at the device's
    // rate at least kStreamedFrom long and the device's format is one this mixes; false leaves
    // it to the caller (a short sound, another format, or a file that can't be read).
    bool add(const std::string& name, const std::string& path);
    bool has(const std::string& name) const { return find(name) != nullptr; }

    // Starts `name` from `from_frame` samples into its file, looping at its end if `loop`.
    void play(const std::string& name, long from_frame, bool loop, int volume);
    void stop(const std::string& name);
    // Mixer volume 0..128; at 0 the stream goes on playing, silently.
    void set_volume(const std::string& name, int volume);
    // While paused no stream moves on.
    void set_paused(bool paused) { paused_.store(paused); }

    // Adds every playing stream to `out`, `bytes` of the device's format. The audio thread's.
    void mix(Uint8* out, int bytes);

private:
    struct Stream;
    Stream* find(const std::string& name) const;
    void hook(bool on);
    // Decodes up to `frames` samples of `s` at its volume into `acc`, wrapping round a loop.
    void mix_stream(Stream& s, float* acc, int frames);

    Device device_;
    std::vector<std::unique_ptr<Stream>> streams_;
    std::atomic<bool> paused_{false};
    bool hookable_ = true;
    bool hooked_ = false;
};

}  // namespace sortie
