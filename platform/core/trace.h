// Trace: every effect the game has on the world, as JSON Lines. Costs one branch when off.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/clock.h"

namespace sortie {

using TraceFields = nlohmann::ordered_json;

class Trace {
public:
    using Sink = std::function<void(const std::string& line)>;

    explicit Trace(const Tick& clock) : clock_(clock) {}

    // Starts writing events to `sink` (one line each, without the line end); an empty sink stops.
    void set_sink(Sink sink) { sink_ = std::move(sink); }
    bool on() const { return static_cast<bool>(sink_); }

    // Writes {"t":..., "ev": ev, ...fields}. Callers build `fields` only when on() is true.
    void emit(const char* ev, const TraceFields& fields = TraceFields::object());

private:
    const Tick& clock_;
    Sink sink_;
};

}  // namespace sortie
