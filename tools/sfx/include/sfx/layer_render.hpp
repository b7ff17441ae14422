// Renders one layer to samples, either once for an effect or per note.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "sfx/layer.hpp"

namespace sfx {

struct Voice {
    std::optional<double> pitch_hz;  // a played note; overrides the layer's pitch
    double gate = 0.0;               // seconds the note is held
    double velocity = 1.0;
};

// How many samples the layer sounds for, or nothing when it lasts until the
// sound ends.
std::optional<std::size_t> layer_samples(const Layer& layer, const Voice& voice);

// count samples from the layer's own start. With noise_period > 0 the noise
// sources restart every noise_period samples, which keeps loops periodic.
std::vector<double> render_layer(const Layer& layer, const Voice& voice, std::size_t count,
                                 std::size_t noise_period = 0);

}  // namespace sfx
