// Trace: formats one event a line with the game time first.
#include "platform/core/trace.h"

namespace sortie {

void Trace::emit(const char* ev, const TraceFields& fields) {
    if (!sink_) return;
    TraceFields line = TraceFields::object();
    line["t"] = seconds_at(clock_);
    line["ev"] = ev;
    for (const auto& [key, value] : fields.items()) line[key] = value;
    sink_(line.dump());
}

}  // namespace sortie
