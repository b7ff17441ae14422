// Loading of the sprite and prefab definition files, and asset file reading.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/asset_error.h"
#include "engine/prefab_library.h"
#include "engine/sprite_library.h"
#include "engine/world.h"

namespace sortie {

std::string read_asset_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError("missing asset: " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

nlohmann::json parse_asset_json(const std::string& path) {
    try {
        return nlohmann::json::parse(read_asset_file(path));
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError("damaged asset: " + path + ": " + e.what());
    }
}

constexpr double kFastestFrameRate = 240;

Vec2 pair_of(const nlohmann::json& j) { return {j.at(0).get<double>(), j.at(1).get<double>()}; }

}  // namespace

std::size_t Animation::frame_at(double seconds) const {
    if (frames.empty()) return 0;
    const auto n = static_cast<std::size_t>(seconds * fps + 1e-9);
    return loop ? n % frames.size() : std::min(n, frames.size() - 1);
}

SpriteLibrary SpriteLibrary::load(const std::string& path) {
    const auto doc = parse_asset_json(path);
    SpriteLibrary lib;
    try {
        for (const auto& [name, s] : doc.at("sprites").items()) {
            SpriteDef def;
            def.size = pair_of(s.at("size"));
            for (const auto& [anim_name, a] : s.at("animations").items()) {
                Animation anim;
                anim.fps = a.value("fps", 1.0);
                // Frame numbers are counted from it: zero, negative or absurd rates cannot be drawn.
                if (!(anim.fps > 0 && anim.fps <= kFastestFrameRate)) {
                    throw AssetError("damaged asset: " + path + ": " + name + "." + anim_name + " has fps " +
                                     a.at("fps").dump() + ", not between 0 and " + std::to_string(int(kFastestFrameRate)));
                }
                anim.loop = a.value("loop", true);
                anim.frames = a.at("frames").get<std::vector<std::string>>();
                if (anim.frames.empty()) throw AssetError("damaged asset: " + path + ": " + name + "." + anim_name + " has no frames");
                def.animations.emplace(anim_name, std::move(anim));
            }
            lib.sprites_.emplace(name, std::move(def));
        }
    } catch (const nlohmann::json::exception& e) {
        throw AssetError("damaged asset: " + path + ": " + e.what());
    }
    return lib;
}

const SpriteDef* SpriteLibrary::find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

PrefabLibrary PrefabLibrary::load(const std::string& path) {
    const auto doc = parse_asset_json(path);
    PrefabLibrary lib;
    try {
        for (const auto& [name, p] : doc.at("prefabs").items()) {
            PrefabDef def;
            def.name = name;
            def.sprite = p.at("sprite").get<std::string>();
            def.anim = p.at("anim").get<std::string>();
            if (p.contains("sprite_offset")) def.sprite_offset = pair_of(p["sprite_offset"]);
            if (p.contains("box")) {
                def.box.centre = pair_of(p["box"].at("centre"));
                def.box.half = pair_of(p["box"].at("size")) * 0.5;
            }
            def.solid = p.value("solid", false);
            def.solid_after = p.value("solid_after", 0.0);
            def.layer = p.value("layer", 0);
            if (p.contains("velocity")) def.velocity = pair_of(p["velocity"]);
            lib.prefabs_.emplace(name, std::move(def));
        }
        if (doc.contains("aircraft")) {
            const auto& box = doc["aircraft"].at("box");
            lib.aircraft_box_.centre = pair_of(box.at("centre"));
            lib.aircraft_box_.half = pair_of(box.at("size")) * 0.5;
        }
    } catch (const nlohmann::json::exception& e) {
        throw AssetError("damaged asset: " + path + ": " + e.what());
    }
    return lib;
}

const PrefabDef* PrefabLibrary::find(const std::string& name) const {
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : &it->second;
}

Body& instantiate(World& world, Node& parent, const PrefabDef& def, std::uint32_t solid_layers) {
    Body& body = world.create<Body>(parent, def.name);
    body.mode = BodyMode::Rigid;
    body.box = def.box;
    body.layers = def.solid && def.solid_after <= 0 ? solid_layers : 0;
    if (def.solid && def.solid_after > 0) {
        body.layers_later = solid_layers;
        body.solid_in = def.solid_after;
    }
    body.layer = def.layer;
    body.velocity = def.velocity;
    Sprite& sprite = world.create<Sprite>(body, "sprite");
    sprite.sprite = def.sprite;
    sprite.position = def.sprite_offset;
    sprite.layer = def.layer;
    sprite.play(def.anim);
    return body;
}

}  // namespace sortie
