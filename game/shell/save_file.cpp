// The save file data.json: four values on one line of JSON in the per-user data folder.
#include "shell/save_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/console.h"
#include "shell/save_format.h"

namespace sortie {
namespace {

constexpr const char* kSaveFile = "data.json";
constexpr const char* kDamagedCopy = "data.json.bad";  // the newest; older ones are .bad.1 to .bad.4
constexpr int kDamagedCopiesKept = 5;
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

// Where the object that opens `text` ends (one past its closing brace), or nothing when the text
// does not open with one that closes. Braces inside strings do not count.
std::optional<std::size_t> end_of_first_object(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos || text[i] != '{') return std::nullopt;
    int depth = 0;
    bool in_string = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return std::nullopt;
}

// Every damaged copy is kept, the newest under kDamagedCopy, up to kDamagedCopiesKept of them:
// each older one moves one name on, and the oldest is dropped.
bool set_aside_damaged(Storage& storage) {
    auto name = [](int age) { return age == 0 ? std::string(kDamagedCopy) : std::string(kDamagedCopy) + "." + std::to_string(age); };
    for (int age = kDamagedCopiesKept - 1; age > 0; --age) {
        if (storage.exists(name(age - 1))) storage.rename(name(age - 1), name(age));
    }
    return storage.rename(kSaveFile, kDamagedCopy);
}

}  // namespace

std::optional<nlohmann::json> parse_save_text(std::string_view text, bool* stray_bytes) {
    if (stray_bytes) *stray_bytes = false;
    // A whole object followed by something else (a second save appended, zeros a crash left) is
    // still the player's save.
    const std::optional<std::size_t> end = end_of_first_object(text);
    const bool stray = end && text.find_first_not_of(" \t\r\n", *end) != std::string_view::npos;
    nlohmann::json parsed = nlohmann::json::parse(without_overflowing_numbers(stray ? text.substr(0, *end) : text), nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    if (stray_bytes) *stray_bytes = stray;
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

void SaveFile::reset_data() { data = nlohmann::json(default_data); }

void SaveFile::load_game() {
    Storage& storage = storage_;
    if (!storage.exists(kSaveFile)) {
        reset_data();
    } else {
        std::string why;
        const auto text = storage.read(kSaveFile, &why);
        bool stray = false;
        auto parsed = text ? parse_save_text(*text, &stray) : std::nullopt;
        if (parsed) {
            data = std::move(*parsed);
            if (stray) tell_console(std::string(kSaveFile) + " has stray bytes after its save; reading the save, and the next save leaves them out");
        } else {
            reset_data();
            // The player's progress is in that file: a file the game cannot read, or cannot set
            // aside, is never written over; this run's progress is kept in memory only.
            auto hold_saves = [this](const std::string& what) {
                if (!saves_held) {
                    tell_console(std::string(kSaveFile) + " " + what + "; starting from defaults, and nothing will be saved over it");
                }
                saves_held = true;
            };
            if (!text) {
                hold_saves("cannot be read (" + why + ")");
            } else if (set_aside_damaged(storage)) {
                tell_console(std::string(kSaveFile) + " is damaged; starting from defaults (kept as " + kDamagedCopy + ")");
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

void SaveFile::save_game(double l, double s, double m, double g) { store(l, s, m, g, true); }
void SaveFile::save_ahead(double l, double s, double m, double g) { store(l, s, m, g, false); }

void SaveFile::store(double l, double s, double m, double g, bool traced) {
    if (saves_held) return;
    std::string text;
    std::string why;
    const auto outcome = storage_.update(
        kSaveFile, [=](const std::optional<std::string>& on_disk) { return merged_save_text(l, s, m, g, on_disk); }, &why, &text);
    if (outcome == Storage::Outcome::Failed) {
        tell_save_failed(why);
        return;
    }
    // The file holds this text now (or will, once another copy's save is done), whether this save
    // wrote it or it was there already.
    if (traced && world_.trace.on()) world_.trace.emit("save", {{"text", text.substr(0, text.size() - 1)}});
}

void SaveFile::tell_save_failed(const std::string& why) {
    // The values stay in memory; the next save writes them all again.
    if (told_save_failed_) return;
    tell_console("cannot save progress (" + why + "); it is kept while the game runs");
    told_save_failed_ = true;
}

SaveFile::Rose SaveFile::settle_saves() {
    std::string why;
    if (storage_.poll(&why) == Storage::Outcome::Failed) tell_save_failed(why);
    const unsigned changes = storage_.outside_changes();
    if (changes == outside_changes_seen_) return {};
    outside_changes_seen_ = changes;
    return loaded ? take_stored_progress() : Rose{};
}

SaveFile::Rose SaveFile::take_stored_progress() {
    const auto text = storage_.read(kSaveFile);
    const auto stored = text ? parse_save_text(*text) : std::nullopt;
    Rose rose;
    if (!stored) return rose;
    // Progress only goes up; the switches stay this copy's own.
    const double cleared = stored_value(*stored, "llc", 0);
    const double best = stored_value(*stored, "score", 0);
    if (cleared > llc) {
        llc = cleared;
        rose.cleared = true;
    }
    if (best > score) {
        score = best;
        rose.best = true;
    }
    return rose;
}

}  // namespace sortie
