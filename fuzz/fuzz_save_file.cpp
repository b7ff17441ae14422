// Fuzz target for the save file: any text the game may find in data.json is read as the game
// reads it, written as the game writes it, and must read back to the same four values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/save_format.h"

namespace {

struct Values {
    double llc, score, musicsound, gamesound;
};

Values read_values(const nlohmann::json& table) {
    return {sortie::stored_value(table, "llc", 0), sortie::stored_value(table, "score", 0),
            sortie::stored_value(table, "musicsound", 1), sortie::stored_value(table, "gamesound", 1)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = sortie::parse_save_text(text);
    if (!parsed) return 0;
    const Values first = read_values(*parsed);

    const std::string written = sortie::save_text(first.llc, first.score, first.musicsound, first.gamesound);
    // The game writes one line; a second line end would mean a value's text broke the line.
    if (written.empty() || written.find('\n') != written.size() - 1) __builtin_trap();

    // What the game saves is what it loads next time; otherwise progress would drift between runs.
    const auto reread = sortie::parse_save_text(written);
    if (!reread) __builtin_trap();
    const Values second = read_values(*reread);
    if (second.llc != first.llc || second.score != first.score || second.musicsound != first.musicsound ||
        second.gamesound != first.gamesound) {
        __builtin_trap();
    }
    return 0;
}
