// SdlAudio: chunks on channels; a play from an offset plays a view into the chunk's samples.
#include "sdl/audio.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/console.h"
#include "engine/content_error.h"
#include "engine/small_file.h"
#include "engine/widgets.h"

namespace sortie {

// Plays the world's sounds through SDL_mixer: short ones as decoded chunks with a channel for each
// player, and those that the music streams accept as streams keyed by sound name. `load` records
// where a file begins within its sound, and `play` subtracts that from the time asked for to find
// the first sample frame. `open` has to come before `load` for a sound to be heard, because
// loading without a device keeps no samples. Without a device, playing, stopping, volume changes
// and pausing do nothing.
std::map<std::string, double> read_sound_starts(const std::string& assets) {
    const std::string path = assets + "sounds/sounds.json";
    const std::optional<std::string> text = read_small_file(path, 1 << 20);
    if (!text) throw ContentError(path, 0, 0, "missing asset: " + path);
    std::map<std::string, double> starts;
    try {
        const nlohmann::json sounds = nlohmann::json::parse(*text);
        for (const auto& [name, sound] : sounds.items()) starts[name] = sound.at("starts_at").get<double>();
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(path, 0, 0, "damaged asset: " + path + ": " + e.what());
    }
    return starts;
}

bool SdlAudio::open() {
    // Mono: every sound of the game is mono, and so the chunks take half the memory.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
        tell_console(std::string("no audio device (") + Mix_GetError() + "); playing without sound");
        return false;
    }
    opened_ = true;
    Uint16 format = 0;
    int channels = 1;
    // The device may settle on another rate or channel count than was asked for, so offsets are
    // worked out from what it reports: 16-bit mono makes a frame of 2 bytes, stereo 4.
    Mix_QuerySpec(&frequency_, &format, &channels);
    frame_bytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    Mix_AllocateChannels(24);
    streams_ = std::make_unique<MusicStreams>(MusicStreams::Device{frequency_, format, channels});
    return true;
}

SdlAudio::~SdlAudio() {
    if (!opened_) return;
    // Playback ends before any samples are freed, and the views go before the chunks whose samples
    // they point into. Freeing a view leaves those samples alone, since Mix_QuickLoad_RAW does not
    // take over the buffer.
    Mix_HaltChannel(-1);
    streams_.reset();
    for (auto& [key, c] : views_) Mix_FreeChunk(c);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
}

int SdlAudio::mixer_volume(double db) {
    // 0 dB gives 128, -6 dB gives 64, and -80 dB rounds to 0, which mutes a sound without stopping
    // it.
    return static_cast<int>(std::lround(MIX_MAX_VOLUME * std::pow(10.0, db / 20)));
}

bool SdlAudio::load(const std::string& name, const std::string& path, double starts_at) {
    starts_[name] = starts_at;
    if (!opened_) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (rw) SDL_RWclose(rw);
        return rw != nullptr;
    }
    if (streams_->add(name, path)) return true;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) return false;
    chunks_[name] = c;
    return true;
}

int SdlAudio::channel_of(const AudioPlayer& player) {
    auto it = channels_.find(&player);
    if (it != channels_.end()) return it->second;
    // Channels are handed out in order of first use and never given back, so the map's size is the
    // next free number. With 24 allocated, the 25th player gets channel 24 and the pool grows to
    // 32.
    const int channel = static_cast<int>(channels_.size());
    if (channel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(channel + 8);
    channels_[&player] = channel;
    return channel;
}

Mix_Chunk* SdlAudio::chunk_from(const std::string& sound, double seconds) {
    auto base = chunks_.find(sound);
    if (base == chunks_.end()) return nullptr;
    // A play from before the file's first sample starts at that sample.
    const long frame = std::lround((seconds - starts_[sound]) * frequency_);
    if (frame <= 0) return base->second;
    const auto key = std::make_pair(sound, frame);
    auto it = views_.find(key);
    if (it != views_.end()) return it->second;
    // For a file that begins at 2.0 s, a play from 2.5 s at 44100 Hz starts at frame 22050, which
    // is byte 44100 with 2-byte frames.
    const Uint32 offset = static_cast<Uint32>(frame) * static_cast<Uint32>(frame_bytes_);
    Mix_Chunk* view = nullptr;
    // A start past the end leaves the view null; that is remembered too, and `play` then starts
    // nothing.
    if (offset < base->second->alen) {
        view = Mix_QuickLoad_RAW(base->second->abuf + offset, base->second->alen - offset);
    }
    views_[key] = view;
    return view;
}

void SdlAudio::play(const AudioPlayer& player, double from_seconds) {
    if (!opened_) return;
    if (streams_->has(player.sound)) {
        const long frame = std::lround((from_seconds - starts_[player.sound]) * frequency_);
        streams_->play(player.sound, frame, player.loop, mixer_volume(player.volume_db));
        return;
    }
    const int channel = channel_of(player);
    Mix_Chunk* chunk = chunk_from(player.sound, from_seconds);
    // Halting comes before the null check, so a play past the end still silences what this player
    // had going.
    Mix_HaltChannel(channel);
    if (!chunk) return;
    Mix_Volume(channel, mixer_volume(player.volume_db));
    Mix_PlayChannel(channel, chunk, player.loop ? -1 : 0);
}

void SdlAudio::stop(const AudioPlayer& player) {
    if (!opened_) return;
    if (streams_->has(player.sound)) return streams_->stop(player.sound);
    Mix_HaltChannel(channel_of(player));
}

void SdlAudio::volume(const AudioPlayer& player) {
    if (!opened_) return;
    if (streams_->has(player.sound)) return streams_->set_volume(player.sound, mixer_volume(player.volume_db));
    Mix_Volume(channel_of(player), mixer_volume(player.volume_db));
}

void SdlAudio::pause_all() {
    if (!opened_) return;
    Mix_Pause(-1);
    streams_->set_paused(true);
}

void SdlAudio::resume_all() {
    if (!opened_) return;
    Mix_Resume(-1);
    streams_->set_paused(false);
}

}  // namespace sortie
