// Fuzz target for the simulator's scenario language: any text is either a scenario or a
// ContentError at a place in it, never another exception or a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "headless/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const sortie::Scenario scenario = sortie::Scenario::parse(text, "fuzz.scn");
        // Every command keeps a place the simulator's messages can point at.
        for (const sortie::Command& c : scenario.commands) {
            if (c.line < 1 || c.column < 1) __builtin_trap();
        }
    } catch (const sortie::ContentError& e) {
        // A refused scenario: the simulator exits with status 2 and the message, which is right,
        // as long as the message points into the scenario.
        if (e.file != "fuzz.scn" || e.line < 1 || e.column < 1) __builtin_trap();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unexpected exception: %s\n", e.what());
        std::abort();
    }
    return 0;
}
