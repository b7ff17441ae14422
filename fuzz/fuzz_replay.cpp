// Fuzz target for replays: any text given to --replay is either played to its end or refused
// with a ContentError at one of its lines, never another exception, a fault or a hang. The game
// really plays it, on a fresh data folder, for at most ten seconds of game time an input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "headless/asset_paths.h"
#include "headless/replay.h"

namespace {
// Ten seconds of game time keep each input to a few milliseconds; longer runs add no parsing.
constexpr sortie::Tick kLongest = 600;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The ad manager's log lines would flood the fuzzer's own output.
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    static const std::string assets = sortie::assets_beside_executable();
    try {
        sortie::play_replay(in, "fuzz.replay", assets, [](const std::string&) {}, kLongest);
    } catch (const sortie::ContentError& e) {
        // A refused replay: the simulator exits with status 2 and the message, which is right.
        // A fault of the game's own content would be the build's, not the input's.
        if (e.file != "fuzz.replay" || e.line < 1) {
            std::fprintf(stderr, "unexpected fault: %s\n", e.what());
            std::abort();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unexpected exception: %s\n", e.what());
        std::abort();
    }
    return 0;
}
