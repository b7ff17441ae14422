// The music streams' decoding and mixing.
#include "sdl/music_streams.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sdl/vorbis.h"

namespace sortie {
namespace {

// Also the size of the stack buffers in mix and mix_stream, so mix cuts each request into runs no
// longer than this: 2500 frames go as 1024, 1024 and 452.
constexpr int kBlock = 1024;  // samples decoded and mixed at a time

// The mixer's C callback carries only a pointer, so hook registers the object itself as that
// pointer and it is cast back here.
void hook_thunk(void* self, Uint8* out, int bytes) { static_cast<MusicStreams*>(self)->mix(out, bytes); }

}  // namespace

// One sound and the state two threads share about it. The atomics carry requests from the game's
// thread; once the stream is in the list, the decoder, seen_serial and ended belong to mix alone.
struct MusicStreams::Stream {
    std::string name;
    std::vector<unsigned char> file;  // the compressed file, which the decoder reads from
    stb_vorbis* decoder = nullptr;

    // Told by the game's thread. A new serial asks the audio thread to seek to start_frame.
    std::atomic<uint32_t> serial{0};
    std::atomic<long> start_frame{0};
    std::atomic<bool> playing{false};
    std::atomic<bool> loop{false};
    std::atomic<int> volume{MIX_MAX_VOLUME};

    // The audio thread's own.
    uint32_t seen_serial = 0;
    bool ended = false;

    // This body runs before the members are destroyed, so the decoder is closed while the bytes it
    // reads from still exist.
    ~Stream() {
        if (decoder) stb_vorbis_close(decoder);
    }
};

MusicStreams::MusicStreams(Device device, bool hooked) : device_(device), hookable_(hooked) {}

// Unhooks before streams_ is destroyed, so no callback can reach a stream being freed.
MusicStreams::~MusicStreams() { hook(false); }

void MusicStreams::hook(bool on) {
    if (on == hooked_ || !hookable_) return;
    // The mixer takes its lock to change the hook, so no mix is under way once this returns.
    Mix_HookMusic(on ? hook_thunk : nullptr, on ? this : nullptr);
    hooked_ = on;
}

namespace {

// The whole file, read at its own size: grown as it is read, the buffer would end up to twice
// the file's.
bool read_whole(const std::string& path, std::vector<unsigned char>& into) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    // Stays -1 when the seek fails, so a file that can't be measured is refused just as an empty
    // one is.
    long size = -1;
    if (std::fseek(in, 0, SEEK_END) == 0) size = std::ftell(in);
    bool read = size > 0 && std::fseek(in, 0, SEEK_SET) == 0;
    if (read) {
        into.resize(static_cast<std::size_t>(size));
        read = std::fread(into.data(), 1, into.size(), in) == into.size();
    }
    std::fclose(in);
    return read;
}

}  // namespace

bool MusicStreams::add(const std::string& name, const std::string& path) {
    // mix writes only these two sample layouts, in the machine's own byte order.
    const bool mixable = device_.format == AUDIO_S16SYS || device_.format == AUDIO_F32SYS;
    if (!mixable || device_.channels < 1 || find(name)) return false;
    auto stream = std::make_unique<Stream>();
    stream->name = name;
    if (!read_whole(path, stream->file)) return false;
    int error = 0;
    stream->decoder = stb_vorbis_open_memory(stream->file.data(), static_cast<int>(stream->file.size()), &error, nullptr);
    if (!stream->decoder) return false;
    const stb_vorbis_info info = stb_vorbis_get_info(stream->decoder);
    const double seconds = static_cast<double>(stb_vorbis_stream_length_in_samples(stream->decoder)) / info.sample_rate;
    // mix does no resampling, so a file at another rate would play at the wrong pitch and speed.
    // At 44100 Hz, 176400 samples make exactly 4.0 seconds and are taken; one sample fewer is
    // refused. The local stream then frees the file and its decoder.
    if (static_cast<int>(info.sample_rate) != device_.frequency || seconds < kStreamedFrom) return false;
    // The list changes only while no mix runs.
    hook(false);
    streams_.push_back(std::move(stream));
    hook(true);
    return true;
}

MusicStreams::Stream* MusicStreams::find(const std::string& name) const {
    for (const auto& s : streams_) {
        if (s->name == name) return s.get();
    }
    return nullptr;
}

// Also restarts a stream that is already playing, since each call gives a new serial. A name that
// was not added is ignored.
void MusicStreams::play(const std::string& name, long from_frame, bool loop, int volume) {
    Stream* s = find(name);
    if (!s) return;
    s->start_frame.store(std::max(0L, from_frame));
    s->loop.store(loop);
    s->volume.store(volume);
    s->playing.store(true);
    // Raised last, with release order: once mix reads the new serial with acquire, it also sees
    // the start frame, loop and volume stored above. Raised earlier, it could let mix seek to the
    // previous start.
    s->serial.fetch_add(1, std::memory_order_release);
}

// Leaves the decoder where it stands; the next play seeks anyway.
void MusicStreams::stop(const std::string& name) {
    if (Stream* s = find(name)) s->playing.store(false);
}

void MusicStreams::set_volume(const std::string& name, int volume) {
    if (Stream* s = find(name)) s->volume.store(volume);
}

// Adds to `acc` rather than overwriting it, so streams pile up in one buffer. `frames` must not
// exceed kBlock, the size of `block`. The volume is read once per call: 64 of 128 gives a gain of
// 0.5.
void MusicStreams::mix_stream(Stream& s, float* acc, int frames) {
    const float gain = static_cast<float>(s.volume.load()) / MIX_MAX_VOLUME;
    float block[kBlock];
    int done = 0;
    while (done < frames && !s.ended) {
        float* channels[1] = {block};
        // One channel is asked for, and mix copies it to each of the device's channels. Fewer
        // samples than asked may come, so the loop asks again for the rest.
        const int got = stb_vorbis_get_samples_float(s.decoder, 1, channels, frames - done);
        for (int i = 0; i < got; ++i) acc[done + i] += block[i] * gain;
        done += got;
        if (got == 0) {
            // The file's end: a loop goes round without a gap, anything else falls silent.
            if (s.loop.load() && stb_vorbis_seek_start(s.decoder)) continue;
            s.ended = true;
        }
    }
}

void MusicStreams::mix(Uint8* out, int bytes) {
    // Returning before the serials are looked at leaves a play made during a pause pending until
    // the first mix after it.
    if (paused_.load()) return;
    const int sample_bytes = device_.format == AUDIO_F32SYS ? 4 : 2;
    const int frame_bytes = sample_bytes * device_.channels;
    int frames = bytes / frame_bytes;
    for (auto& sp : streams_) {
        Stream& s = *sp;
        const uint32_t serial = s.serial.load(std::memory_order_acquire);
        // Several plays between two callbacks end in one seek, to the latest start. Streams that
        // are not playing are looked at too.
        if (serial != s.seen_serial) {
            s.seen_serial = serial;
            const long from = s.start_frame.load();
            // A seek that fails, such as one past the file's end, marks the stream ended, so it
            // stays silent until the next play.
            s.ended = from > 0 ? !stb_vorbis_seek(s.decoder, static_cast<unsigned>(from)) : !stb_vorbis_seek_start(s.decoder);
        }
    }
    while (frames > 0) {
        const int n = std::min(frames, kBlock);
        float acc[kBlock] = {};
        bool any = false;
        for (auto& s : streams_) {
            if (!s->playing.load() || s->ended) continue;
            mix_stream(*s, acc, n);
            any = true;
        }
        // With nothing playing, the output is left untouched and only stepped over.
        if (any) {
            for (int i = 0; i < n; ++i) {
                for (int c = 0; c < device_.channels; ++c) {
                    if (sample_bytes == 4) {
                        float* f = reinterpret_cast<float*>(out) + c;
                        *f = std::clamp(*f + acc[i], -1.0f, 1.0f);
                    } else {
                        Sint16* v = reinterpret_cast<Sint16*>(out) + c;
                        // Summed in a wider type so that a loud mix is clipped, not wrapped: 30000
                        // plus 0.25 of full scale (8192) is 38192, stored as 32767.
                        const long sum = *v + std::lround(acc[i] * 32767.0f);
                        *v = static_cast<Sint16>(std::clamp(sum, -32768L, 32767L));
                    }
                }
                out += frame_bytes;
            }
        } else {
            out += n * frame_bytes;
        }
        frames -= n;
    }
}

}  // namespace sortie
