// The save file data.json: four values on one line of JSON in the per-user data folder.
#include <cmath>
#include <iostream>

#include "shell/main2d.h"
#include "shell/save_format.h"

namespace sortie {
namespace {

constexpr const char* kSaveFile = "data.json";
constexpr const char* kDamagedCopy = "data.json.bad";
// Anything beyond this cannot be a count of missions, a score or a switch state.
constexpr double kLargestWhole = 2147483647.0;

nlohmann::json whole_or_real(double v) {
    if (v == std::trunc(v)) return static_cast<std::int64_t>(v);
    return v;
}

}  // namespace

std::optional<nlohmann::json> parse_save_text(std::string_view text) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    return parsed;
}

double stored_value(const nlohmann::json& table, const char* key, double fallback) {
    auto it = table.find(key);
    if (it == table.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::abs(v) > kLargestWhole) return fallback;
    return v;
}

std::string save_text(double llc, double score, double musicsound, double gamesound) {
    nlohmann::ordered_json object;
    object["llc"] = whole_or_real(llc);
    object["score"] = whole_or_real(score);
    object["musicsound"] = whole_or_real(musicsound);
    object["gamesound"] = whole_or_real(gamesound);
    return object.dump() + "\n";
}

void Main2D::reset_data() { data = nlohmann::json(default_data); }

void Main2D::load_game() {
    Storage& storage = services.storage;
    if (!storage.exists(kSaveFile)) {
        reset_data();
    } else {
        const auto text = storage.read(kSaveFile);
        auto parsed = text ? parse_save_text(*text) : std::nullopt;
        if (parsed) {
            data = std::move(*parsed);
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
    const std::string text = save_text(l, s, m, g);
    if (world.trace.on()) world.trace.emit("save", {{"text", text.substr(0, text.size() - 1)}});
    // A failed write leaves the values in memory; the next save writes them all again.
    services.storage.write(kSaveFile, text);
}

}  // namespace sortie
