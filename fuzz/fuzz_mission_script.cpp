// Fuzz target for mission scripts and the narration table. An input that begins with 'N' is a
// narration table (the rest of the input); anything else is a mission script, whole.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "missions/narration.h"
#include "missions/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        if (!text.empty() && text[0] == 'N') {
            sortie::Narration::parse(text.substr(1), "fuzz.tsv");
        } else {
            const sortie::MissionScript script = sortie::parse_mission_script(text, "fuzz.mission");
            // The runner and the mission summaries count on these for every script that loads.
            int total = 3;
            for (int steps : script.steps_per_phase()) {
                if (steps < 0) __builtin_trap();
                total += steps;
            }
            if (script.unbroken_seconds() != total) __builtin_trap();
        }
    } catch (const sortie::ContentError& e) {
        // A refused script or table: the game reports it with its place, which is right.
        if ((e.file != "fuzz.tsv" && e.file != "fuzz.mission") || e.line < 1 || e.column < 1) __builtin_trap();
    } catch (const std::exception& e) {
        // Anything else would escape the mission library's error report and end the game.
        std::fprintf(stderr, "unexpected exception: %s\n", e.what());
        std::abort();
    }
    return 0;
}
