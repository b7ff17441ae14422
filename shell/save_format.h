// The save file's format, apart from where it is kept: the JSON text the game reads and writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sortie {

// The object a save file's text holds; nothing when the text is not a JSON object (empty, cut
// short, not JSON, or JSON of another kind).
std::optional<nlohmann::json> parse_save_text(std::string_view text);

// A stored value as the game takes it: a number within range as it stands, anything else (a
// missing key, text, 1e30) the fallback.
double stored_value(const nlohmann::json& table, const char* key, double fallback);

// The one line the game writes: the four values in their order, whole numbers without a
// fractional part, ending in a line end.
std::string save_text(double llc, double score, double musicsound, double gamesound);

}  // namespace sortie
