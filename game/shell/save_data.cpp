// The save file data.json: four values on one line of JSON in the per-user data folder.
#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// The text with every number that overflows a double written as null. The JSON reader would
// otherwise refuse the whole file for one such value.
std::string without_overflowing_numbers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool in_string = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (in_string) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') in_string = false;
            ++i;
        } else if (c == '"') {
            in_string = true;
            out += c;
            ++i;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i + 1;
            while (end < text.size() && std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos) ++end;
            const std::string number(text.substr(i, end - i));
            out += std::isinf(std::strtod(number.c_str(), nullptr)) ? "null" : number;
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

std::optional<nlohmann::json> parse_save_text(std::string_view text) {
    nlohmann::json parsed = nlohmann::json::parse(without_overflowing_numbers(text), nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    return parsed;
}

double stored_value(const nlohmann::json& table, const char* key, double fallback) {
    auto it = table.find(key);
    if (it == table.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < 0 || v > kLargestWhole) return fallback;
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

std::string merged_save_text(double llc, double score, double musicsound, double gamesound,
                             const std::optional<std::string>& on_disk) {
    if (on_disk) {
        if (const auto stored = parse_save_text(*on_disk)) {
            llc = std::max(llc, stored_value(*stored, "llc", 0));
            score = std::max(score, stored_value(*stored, "score", 0));
        }
    }
    return save_text(llc, score, musicsound, gamesound);
}

void Main2D::reset_data() { data = nlohmann::json(default_data); }

void Main2D::load_game() {
    Storage& storage = services.storage;
    if (!storage.exists(kSaveFile)) {
        reset_data();
    } else {
        std::string why;
        const auto text = storage.read(kSaveFile, &why);
        auto parsed = text ? parse_save_text(*text) : std::nullopt;
        if (parsed) {
            data = std::move(*parsed);
        } else {
            reset_data();
            // The player's progress is in that file: a file the game cannot read, or cannot set
            // aside, is never written over; this run's progress is kept in memory only.
            auto hold_saves = [this](const std::string& what) {
                if (!saves_held) {
                    std::cerr << "sortie: " << kSaveFile << " " << what
                              << "; starting from defaults, and nothing will be saved over it\n";
                }
                saves_held = true;
            };
            if (!text) {
                hold_saves("cannot be read (" + why + ")");
            } else if (storage.rename(kSaveFile, kDamagedCopy)) {
                std::cerr << "sortie: " << kSaveFile << " is damaged; starting from defaults (kept as "
                          << kDamagedCopy << ")\n";
            } else {
                hold_saves(std::string("is damaged and cannot be set aside as ") + kDamagedCopy);
            }
        }
    }
    const nlohmann::json defaults(default_data);
    llc = stored_value(data, "llc", defaults["llc"].get<double>());
    score = stored_value(data, "score", defaults["score"].get<double>());
    gamesound = stored_value(data, "gamesound", defaults["gamesound"].get<double>());
    musicsound = stored_value(data, "musicsound", defaults["musicsound"].get<double>());
}

void Main2D::save_game(double l, double s, double m, double g) {
    if (saves_held) return;
    std::string text;
    std::string why;
    const auto outcome = services.storage.update(
        kSaveFile, [&](const std::optional<std::string>& on_disk) { return text = merged_save_text(l, s, m, g, on_disk); },
        &why);
    if (outcome == Storage::Outcome::Failed) {
        // The values stay in memory; the next save writes them all again.
        if (!told_save_failed_) {
            std::cerr << "sortie: cannot save progress (" << why << "); it is kept while the game runs\n";
            told_save_failed_ = true;
        }
        return;
    }
    // The file holds this text now, whether this save wrote it or it was there already.
    if (world.trace.on()) world.trace.emit("save", {{"text", text.substr(0, text.size() - 1)}});
}

}  // namespace sortie
