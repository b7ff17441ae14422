// A parsed recipe: the layers of an effect and, for music, the instruments
// and the notes they play.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sfx/layer.hpp"

namespace sfx {

struct Instrument {
    std::string name;
    Location where;
    std::vector<Layer> layers;
    double gain = 1.0;
    double gate = 1.0;  // fraction of the written length a note is held
};

struct NoteEvent {
    std::size_t instrument = 0;
    double start = 0.0;  // seconds
    double gate = 0.0;   // seconds
    std::optional<double> pitch_hz;
    double velocity = 1.0;
};

struct Recipe {
    double length = 0.0;  // seconds
    double peak_db = -3.0;
    bool loop = false;
    double period = 0.0;  // seconds after which a looping sound repeats
    // The stretch the game plays, when it plays only part of the sound: the file holds just
    // that, and the game is told where it begins. Empty means the whole sound.
    std::optional<double> keep_from, keep_to;  // seconds
    std::vector<Layer> layers;
    std::vector<Instrument> instruments;
    std::vector<NoteEvent> events;

    std::size_t sample_count() const;
    std::size_t period_samples() const;
};

Recipe parse_recipe(std::string_view text);

}  // namespace sfx
