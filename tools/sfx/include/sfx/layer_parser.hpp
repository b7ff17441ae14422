// Turns a "layer ... end" block into a Layer, checking each directive.
#pragma once

#include <cstdint>

#include "sfx/layer.hpp"
#include "sfx/syntax.hpp"

namespace sfx {

struct LayerContext {
    bool in_instrument = false;  // notes supply pitch and gate
    bool steady = false;         // part of a looping sound: nothing may change over time
    std::uint64_t seed = 1;
};

Layer parse_layer(const Node& block, const LayerContext& context);

}  // namespace sfx
