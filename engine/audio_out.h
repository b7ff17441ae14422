// AudioOut: where the world's sound players send their effects. The SDL back end plays them;
// headless runs have none and stay silent.
#pragma once

namespace sortie {

class AudioPlayer;

class AudioOut {
public:
    virtual ~AudioOut() = default;
    virtual void play(const AudioPlayer& player, double from_seconds) = 0;
    virtual void stop(const AudioPlayer& player) = 0;
    virtual void volume(const AudioPlayer& player) = 0;
};

}  // namespace sortie
