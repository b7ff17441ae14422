// The save file data.json: four values on one line of JSON in the per-user data folder.
#include <cmath>
#include <iostream>

#include "shell/main2d.h"

namespace sortie {
namespace {

constexpr const char* kSaveFile = "data.json";
constexpr const char* kDamagedCopy = "data.json.bad";
// Anything beyond this cannot be a count of missions, a score or a switch state.
constexpr double kLargestWhole = 2147483647.0;

// A stored value as the game takes it: numbers in range as they are, anything else the default.
double stored_value(const nlohmann::json& table, const char* key, double fallback) {
    auto it = table.find(key);
    if (it == table.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::abs(v) > kLargestWhole) return fallback;
    return v;
}

nlohmann::json whole_or_real(double v) {
    if (v == std::trunc(v)) return static_cast<std::int64_t>(v);
    return v;
}

}  // namespace

void Main2D::reset_data() { data = nlohmann::json(default_data); }

void Main2D::load_game() {
    Storage& storage = services.storage;
    if (!storage.exists(kSaveFile)) {
        reset_data();
    } else {
        const auto text = storage.read(kSaveFile);
        nlohmann::json parsed = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (parsed.is_object()) {
            data = std::move(parsed);
        } else {
            // Keep the player's only copy for inspection rather than overwrite it at the next save.
            const bool kept = text && storage.rename(kSaveFile, kDamagedCopy);
            std::cerr << "sortie: " << kSaveFile << " is damaged; starting from defaults"
                      << (kept ? " (kept as data.json.bad)" : "") << "\n";
            reset_data();
        }
    }
    const nlohmann::json defaults(default_data);
    llc = stored_value(data, "llc", defaults["llc"].get<double>());
    score = stored_value(data, "score", defaults["score"].get<double>());
    gamesound = stored_value(data, "gamesound", defaults["gamesound"].get<double>());
    musicsound = stored_value(data, "musicsound", defaults["musicsound"].get<double>());
}

void Main2D::save_game(double l, double s, double m, double g) {
    nlohmann::ordered_json object;
    object["llc"] = whole_or_real(l);
    object["score"] = whole_or_real(s);
    object["musicsound"] = whole_or_real(m);
    object["gamesound"] = whole_or_real(g);
    const std::string text = object.dump() + "\n";
    if (world.trace.on()) world.trace.emit("save", {{"text", object.dump()}});
    // A failed write leaves the values in memory; the next save writes them all again.
    services.storage.write(kSaveFile, text);
}

}  // namespace sortie
