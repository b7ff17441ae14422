// The spawn data, read from spawns.json: places, bands, lifetimes, the draws and the script codes,
// each row checked as it is read so that a fault stops the game at start with the row named.
#include "flight/spawn_table.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/asset_file.h"
#include "engine/content_error.h"
#include "engine/json_places.h"

namespace sortie {
namespace {

using nlohmann::json;

// Every fault of the file is told here, so that each message has the same form.
[[noreturn]] void refuse(const std::string& path, const std::string& fault) {
    throw ContentError(path, 0, 0, "damaged asset: " + path + ": " + fault);
}

std::string quoted(const std::string& word) { return "'" + word + "'"; }

// A value as the file writes it, cut short: a whole object in place of a number says enough.
std::string shown(const json& value) {
    const std::string text = value.dump();
    return text.size() <= 40 ? text : text.substr(0, 37) + "...";
}

// The kinds the game's own routines make by name: the survival run's missiles, and the ground the
// aircraft takes off from. The codes they make by name are the tiles (SpawnTable::ground_tile ...).
constexpr const char* kKindsTheGameMakes[] = {"Ground", "Missile"};

// One object of the file, read key by key; `where` names it in messages ("kinds row 4 ('Cloud1')").
class Fields {
public:
    Fields(const std::string& path, const json& object, std::string where, std::initializer_list<std::string_view> keys)
        : path_(path), object_(object), where_(std::move(where)) {
        if (!object_.is_object()) refuse(path_, where_ + " is " + shown(object_) + ", not an object");
        for (const auto& [key, value] : object_.items()) {
            // "about" is a note for whoever edits the file.
            if (key != "about" && std::find(keys.begin(), keys.end(), key) == keys.end()) refuse(path_, where_ + ": unknown key " + quoted(key));
        }
    }

    const json& at(const char* key) const {
        if (!object_.contains(key)) refuse(path_, where_ + " has no " + quoted(key));
        return object_.at(key);
    }
    double number(const char* key) const {
        const json& v = at(key);
        if (!v.is_number()) wrong(key, v, "a number");
        return v.get<double>();
    }
    int whole(const char* key) const {
        const json& v = at(key);
        if (!v.is_number_integer()) wrong(key, v, "a whole number");
        return v.get<int>();
    }
    std::string text(const char* key) const {
        const json& v = at(key);
        if (!v.is_string() || v.get<std::string>().empty()) wrong(key, v, "a name");
        return v.get<std::string>();
    }
    // A yes-or-no that is no unless the row says otherwise.
    bool flag(const char* key) const {
        if (!object_.contains(key)) return false;
        const json& v = object_.at(key);
        if (!v.is_boolean()) wrong(key, v, "true or false");
        return v.get<bool>();
    }
    Vec2 place(const char* key) const {
        const json& v = at(key);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) wrong(key, v, "an [x, y] pair");
        return {v[0].get<double>(), v[1].get<double>()};
    }
    std::vector<std::string> names(const char* key) const {
        const json& v = at(key);
        if (!v.is_array()) wrong(key, v, "a list of names");
        std::vector<std::string> out;
        for (const json& name : v) {
            if (!name.is_string() || name.get<std::string>().empty()) wrong(key, name, "a list of names");
            out.push_back(name.get<std::string>());
        }
        return out;
    }
    const json& rows(const char* key) const {
        const json& v = at(key);
        if (!v.is_array()) wrong(key, v, "a list of rows");
        return v;
    }
    HeightBand band(const char* key) const {
        const Fields b(path_, at(key), quoted(key), {"until", "around", "above_low", "lowest"});
        return {b.number("until"), b.number("around"), b.number("above_low"), b.number("lowest")};
    }

private:
    [[noreturn]] void wrong(const char* key, const json& value, const char* expected) const {
        refuse(path_, where_ + ": " + quoted(key) + " is " + shown(value) + ", not " + expected);
    }

    const std::string& path_;
    const json& object_;
    std::string where_;
};

// "kinds row 4 ('Cloud1')": the row by its number from 1, and by its name where it has one.
std::string row_name(const char* list, std::size_t index, const json& row, const char* name_key) {
    std::string name = std::string(list) + " row " + std::to_string(index + 1);
    if (row.is_object() && row.contains(name_key) && row.at(name_key).is_string()) name += " (" + quoted(row.at(name_key).get<std::string>()) + ")";
    return name;
}

SpawnPlace place_called(const std::string& path, const std::string& where, const std::string& name) {
    static const std::pair<const char*, SpawnPlace> kPlaces[] = {{"ground", SpawnPlace::Ground},
        {"water", SpawnPlace::Water}, {"cloud", SpawnPlace::Cloud}, {"missile", SpawnPlace::Missile}, {"shell", SpawnPlace::Shell}};
    for (const auto& [called, place] : kPlaces) {
        if (name == called) return place;
    }
    refuse(path, where + ": no place is called " + quoted(name) + " (ground, water, cloud, missile or shell)");
}

SpawnKind kind_of(const std::string& path, const json& row, const std::string& where) {
    const Fields f(path, row, where, {"prefab", "place", "lifetime", "stands", "target", "hazard"});
    return {f.text("prefab"), place_called(path, where, f.text("place")), f.number("lifetime"), f.flag("stands"), f.flag("target"),
            f.flag("hazard")};
}

SpawnAction action_of(const std::string& path, const json& row, const std::string& where) {
    const Fields f(path, row, where, {"code", "prefab", "counted", "tile", "plant", "restarts_sounds"});
    return {f.text("code"), f.text("prefab"), f.flag("counted"), f.flag("tile"), f.flag("plant"), f.flag("restarts_sounds")};
}

// What the table names must be what it makes: a slip would stop the game at the first flight
// that meets it, or in the middle of a survival run.
void check_names(const std::string& path, const SpawnTable& t, const PrefabLibrary& prefabs) {
    for (const auto& [list, names] : {std::pair{"clouds", &t.clouds}, std::pair{"plants", &t.plants}}) {
        for (const std::string& name : *names) {
            if (!t.kind(name)) refuse(path, quoted(list) + " names " + quoted(name) + ", which has no row in kinds");
        }
    }
    if (t.clouds.empty()) refuse(path, "'clouds' names no cloud, and every tile comes with one");
    for (std::size_t i = 0; i < t.codes.size(); ++i) {
        const SpawnAction& a = t.codes[i];
        if (t.kind(a.prefab)) continue;
        const std::string row = "codes row " + std::to_string(i + 1) + " (" + quoted(a.code) + ") makes " + quoted(a.prefab);
        refuse(path, row + (prefabs.find(a.prefab) ? ", which has no row in kinds" : ", which prefabs.json has no prefab for"));
    }
    for (const char* prefab : kKindsTheGameMakes) {
        if (!t.kind(prefab)) refuse(path, "no kind " + quoted(prefab) + " in kinds, which the game itself makes");
    }
}

// Where `code`, a tile code the game itself makes, is in the table's codes.
std::size_t tile_code(const std::string& path, const SpawnTable& t, const char* code) {
    for (std::size_t i = 0; i < t.codes.size(); ++i) {
        const SpawnAction& a = t.codes[i];
        if (a.code != code) continue;
        if (a.counted || !a.tile) refuse(path, "codes row " + std::to_string(i + 1) + " (" + quoted(code) + "): the game itself makes it as a tile, so it is marked 'tile' and not 'counted'");
        return i;
    }
    refuse(path, "no code " + quoted(code) + " in codes, which the game itself makes");
}

}  // namespace

SpawnTable SpawnTable::load(const std::string& path, const PrefabLibrary& prefabs) {
    const std::string text = read_asset_file(path);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        const TextPlace at = place_of_offset(text, e.byte > 0 ? e.byte - 1 : 0);
        throw ContentError(path, at.line, at.column, "damaged asset: " + json_fault_reason(e.what()));
    }
    const Fields top(path, doc, "the file", {"places", "cloud_top", "cloud_bottom", "missile_band", "shell_ahead",
                                             "shell_band", "clouds", "plants", "plant_draw", "kinds", "codes"});
    SpawnTable t;
    const Fields places(path, top.at("places"), "'places'", {"ground", "water", "cloud", "missile"});
    t.ground_place = places.place("ground");
    t.water_place = places.place("water");
    t.cloud_place = places.place("cloud");
    t.missile_place = places.place("missile");
    t.cloud_top = top.number("cloud_top");
    t.cloud_bottom = top.number("cloud_bottom");
    t.missile_band = top.band("missile_band");
    t.shell_ahead = top.number("shell_ahead");
    t.shell_band = top.band("shell_band");
    t.clouds = top.names("clouds");
    t.plants = top.names("plants");
    t.plant_draw = top.whole("plant_draw");
    const json& kinds = top.rows("kinds");
    for (std::size_t i = 0; i < kinds.size(); ++i) t.kinds.push_back(kind_of(path, kinds[i], row_name("kinds", i, kinds[i], "prefab")));
    const json& codes = top.rows("codes");
    for (std::size_t i = 0; i < codes.size(); ++i) t.codes.push_back(action_of(path, codes[i], row_name("codes", i, codes[i], "code")));
    check_names(path, t, prefabs);
    t.ground_tile_ = tile_code(path, t, "G");
    t.bare_ground_tile_ = tile_code(path, t, "g");
    t.water_tile_ = tile_code(path, t, "W");
    return t;
}

const SpawnKind* SpawnTable::kind(const std::string& prefab) const {
    for (const SpawnKind& k : kinds) {
        if (k.prefab == prefab) return &k;
    }
    return nullptr;
}

const SpawnKind* SpawnTable::shell() const {
    for (const SpawnKind& k : kinds) {
        if (k.place == SpawnPlace::Shell) return &k;
    }
    return nullptr;
}

std::vector<std::string> SpawnTable::prefabs() const {
    std::vector<std::string> out;
    for (const SpawnKind& k : kinds) out.push_back(k.prefab);
    return out;
}

}  // namespace sortie
