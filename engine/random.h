// Random: the game's one generator of uniform reals, seedable for tests and replays.
#pragma once

#include <cstdint>
#include <random>

namespace sortie {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }

    // A real drawn uniformly from [low, high).
    double uniform(double low, double high) {
        // Written out rather than std::uniform_real_distribution so that every standard library
        // gives the same sequence for the same seed: replays must not depend on the toolchain.
        const double unit = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
        return low + (high - low) * unit;
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace sortie
