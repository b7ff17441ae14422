// The save file's format, apart from where it is kept: the JSON text the game reads and writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sortie {

// The object a save file's text holds; nothing when the text is not a JSON object (empty, cut
// short, not JSON, or JSON of another kind). A number too large for the game to hold (1e400 is
// JSON but beyond a double) reads as null, so only that value takes its default. A whole object
// followed by stray bytes is read, and `stray_bytes`, if given, says so.
std::optional<nlohmann::json> parse_save_text(std::string_view text, bool* stray_bytes = nullptr);

// A stored value as the game takes it: a number the game can mean (not negative, within range)
// as it stands; anything else (a missing key, text, -1, 1e30) the fallback.
double stored_value(const nlohmann::json& table, const char* key, double fallback);

// The one line the game writes: the four values in their order, whole numbers without a
// fractional part, ending in a line end.
std::string save_text(double llc, double score, double musicsound, double gamesound);

// The line to write when another copy of the game may have saved since this one loaded:
// progress (missions cleared, the high score) is the higher of this copy's and the file's, so
// it never goes back; the switches are this copy's, the one whose player just set them.
std::string merged_save_text(double llc, double score, double musicsound, double gamesound,
                             const std::optional<std::string>& on_disk);

}  // namespace sortie
