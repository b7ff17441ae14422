// Loading of the sprite and prefab definition files, and asset file reading.
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/asset_file.h"
#include "engine/content_error.h"
#include "engine/json_places.h"
#include "engine/prefab_library.h"
#include "engine/sprite_library.h"
#include "engine/world.h"

namespace sortie {

// Turns the sprite and prefab JSON files into tables looked up by name, and builds a prefab's
// nodes in a world. Both loaders start from AssetJson, which reads the whole text, parses it and
// then maps where each member stands. As a loader walks the document it notes what it is reading,
// so one catch at the end can turn a JSON exception into a ContentError at that spot. A load
// therefore gives back a complete library or throws. Afterwards find hands out definitions, and
// instantiate makes a body with a sprite child from one.
std::optional<std::string> read_whole_file(const std::string& path) {
    // Read in blocks by the C library rather than through streams: every start reads some twenty files.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    // Only a file that cannot be opened gives nullopt; an empty one gives an empty string, so
    // callers can tell the two apart.
    if (!file) return std::nullopt;
    std::string text;
    char block[16384];
    while (const std::size_t n = std::fread(block, 1, sizeof block, file.get())) text.append(block, n);
    return text;
}

std::string read_asset_file(const std::string& path) {
    std::optional<std::string> text = read_whole_file(path);
    if (!text) throw ContentError(path, 0, 0, "missing asset: " + path);
    return std::move(*text);
}

namespace {

// nlohmann's reason without its "[json.exception.type_error.302] " tag, nor the "parse error at
// line 2, column 0: " that the place already says.
std::string reason_of(const nlohmann::json::exception& e) { return json_fault_reason(e.what()); }

// A definition file's text, parsed, with the place of each of its members.
struct AssetJson {
    std::string path;
    std::string text;
    nlohmann::json doc;
    JsonPlaces places;

    // Members are initialised in the order they are declared: parse() reads text and names path in
    // its errors, so both must stand before doc. places comes last because JsonPlaces requires
    // text that has already parsed without fault.
    explicit AssetJson(const std::string& p) : path(p), text(read_asset_file(p)), doc(parse()), places(text) {}

    // A member that is absent is reported at its nearest ancestor: for a prefab without a sprite,
    // "prefabs/Bunker/sprite" gives the place of the Bunker key.
    [[noreturn]] void fail(const std::string& member, const std::string& message) const {
        const TextPlace at = places.at(member);
        throw ContentError(path, at.line, at.column, "damaged asset: " + message);
    }

private:
    nlohmann::json parse() const {
        try {
            return nlohmann::json::parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            // The library counts bytes from 1 and place_of_offset from 0, hence the subtraction;
            // the test keeps an unsigned 0 from wrapping round.
            const TextPlace at = place_of_offset(text, e.byte > 0 ? e.byte - 1 : 0);
            throw ContentError(path, at.line, at.column, "damaged asset: " + reason_of(e));
        }
    }
};

constexpr double kFastestFrameRate = 240;

// at() throws on a missing element or a value that is not an array, which the loaders' catch
// reports; elements after the second are ignored.
Vec2 pair_of(const nlohmann::json& j) { return {j.at(0).get<double>(), j.at(1).get<double>()}; }

}  // namespace

std::size_t Animation::frame_at(double seconds) const {
    if (frames.empty()) return 0;
    // The small addition keeps rounding from showing the previous frame: 0.29 s at 100 fps
    // multiplies to just under 29 and would be cut to 28.
    const auto n = static_cast<std::size_t>(seconds * fps + 1e-9);
    // With 4 frames and n = 5, a looping animation shows frame 1 and one that does not loop stays
    // on frame 3.
    return loop ? n % frames.size() : std::min(n, frames.size() - 1);
}

SpriteLibrary SpriteLibrary::load(const std::string& path) {
    const AssetJson file(path);
    SpriteLibrary lib;
    lib.path_ = path;
    // Follows the reading as a path for file.places; the catch below uses its last value, so it
    // must be set before the values under it are read.
    std::string member = "sprites";
    std::string what;  // the thing being read, for messages
    try {
        for (const auto& [name, s] : file.doc.at("sprites").items()) {
            member = "sprites/" + name;
            what = "sprite '" + name + "': ";
            SpriteDef def;
            def.size = pair_of(s.at("size"));
            for (const auto& [anim_name, a] : s.at("animations").items()) {
                member = "sprites/" + name + "/animations/" + anim_name;
                Animation anim;
                anim.fps = a.value("fps", 1.0);
                // Frame numbers are counted from it: zero, negative or absurd rates cannot be drawn.
                if (!(anim.fps > 0 && anim.fps <= kFastestFrameRate)) {
                    // at("fps") finds its member here: a missing fps became 1.0, which passes the
                    // test.
                    file.fail(member + "/fps", name + "." + anim_name + " has fps " + a.at("fps").dump() + ", not between 0 and " +
                                                   std::to_string(int(kFastestFrameRate)));
                }
                anim.loop = a.value("loop", true);
                anim.frames = a.at("frames").get<std::vector<std::string>>();
                if (anim.frames.empty()) file.fail(member + "/frames", name + "." + anim_name + " has no frames");
                for (std::size_t i = 0; i < anim.frames.size(); ++i) {
                    // Kept in step with frames, so that index i in both is the same picture and
                    // its place in the file.
                    anim.frames_at.push_back(file.places.at(member + "/frames/" + std::to_string(i)));
                }
                def.animations.emplace(anim_name, std::move(anim));
            }
            lib.sprites_.emplace(name, std::move(def));
        }
    } catch (const nlohmann::json::exception& e) {
        // Only the JSON library's exceptions arrive here; a ContentError thrown by fail inside the
        // loop passes through with its own place.
        file.fail(member, what + reason_of(e));
    }
    return lib;
}

// The pointer leads into the library's own table, so it must not outlive the library; an unknown
// name gives null.
const SpriteDef* SpriteLibrary::find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

PrefabLibrary PrefabLibrary::load(const std::string& path) {
    const AssetJson file(path);
    PrefabLibrary lib;
    lib.path_ = path;
    // What is being read, so that a fault points at it; its member and name are spelt out only then.
    // A copy: an array's names do not outlive the loop.
    std::optional<std::string> prefab;    // none: the list itself, or the aircraft
    std::string_view key;                 // of the prefab; empty: the prefab itself
    bool aircraft = false;
    try {
        for (const auto& [name, p] : file.doc.at("prefabs").items()) {
            // Each value is read after its member is named, so that a fault points at it.
            auto reading = [&, &name = name](std::string_view k) {
                // The name is copied once per prefab, not again for each of its members.
                if (!prefab || *prefab != name) prefab = name;
                // Storing a view is enough because the callers pass string literals, which outlive
                // the loop.
                key = k;
            };
            reading("");
            PrefabDef def;
            def.name = name;
            reading("sprite");
            def.sprite = p.at("sprite").get<std::string>();
            def.sprite_at = file.places.at("prefabs/" + name + "/sprite");
            reading("anim");
            def.anim = p.at("anim").get<std::string>();
            def.anim_at = file.places.at("prefabs/" + name + "/anim");
            reading("sprite_offset");
            // The contains test is needed: on a const document, [] with an absent key is undefined
            // rather than an exception.
            if (p.contains("sprite_offset")) def.sprite_offset = pair_of(p["sprite_offset"]);
            reading("box");
            if (p.contains("box")) {
                def.box.centre = pair_of(p["box"].at("centre"));
                // The file gives full width and height, the box holds halves: a size of [32, 16]
                // becomes 16 and 8.
                def.box.half = pair_of(p["box"].at("size")) * 0.5;
            }
            reading("solid");
            // value() covers only an absent member; one of the wrong type still throws and is
            // reported under the key named just before.
            def.solid = p.value("solid", false);
            reading("solid_after");
            def.solid_after = p.value("solid_after", 0.0);
            reading("layer");
            def.layer = p.value("layer", 0);
            reading("velocity");
            if (p.contains("velocity")) def.velocity = pair_of(p["velocity"]);
            lib.prefabs_.emplace(name, std::move(def));
        }
        if (file.doc.contains("aircraft")) {
            // Set before the box is read, because prefab still holds the last prefab's name and
            // the fault would otherwise be blamed on that.
            aircraft = true;
            const auto& box = file.doc["aircraft"].at("box");
            lib.aircraft_box_.centre = pair_of(box.at("centre"));
            lib.aircraft_box_.half = pair_of(box.at("size")) * 0.5;
        }
    } catch (const nlohmann::json::exception& e) {
        if (aircraft) file.fail("aircraft", "the aircraft: " + reason_of(e));
        // No prefab was begun, so the list itself is missing or cannot be walked.
        if (!prefab) file.fail("prefabs", reason_of(e));
        if (key.empty()) file.fail("prefabs/" + *prefab, "prefab '" + *prefab + "': " + reason_of(e));
        const std::string k(key);
        file.fail("prefabs/" + *prefab + "/" + k, "prefab '" + *prefab + "' " + k + ": " + reason_of(e));
    }
    return lib;
}

const PrefabDef* PrefabLibrary::find(const std::string& name) const {
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : &it->second;
}

// The solid layers are joined at once or put off, depending on solid_after: 0 puts them in layers
// now, while 0.5 leaves layers at 0 and hands them to layers_later with solid_in 0.5. A prefab
// that is not solid gets neither. No mask is set here, so a caller that wants the body stopped by
// others must set one.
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
    // Relative to the body, since the sprite is its child, and so it follows wherever the body
    // moves.
    sprite.position = def.sprite_offset;
    sprite.layer = def.layer;
    sprite.play(def.anim);
    return body;
}

}  // namespace sortie
