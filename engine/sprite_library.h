// SpriteLibrary: every picture the game draws, its size and named animations (sprites.json).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/json_places.h"
#include "engine/vec2.h"

namespace sortie {

struct Animation {
    double fps = 1;
    bool loop = true;
    std::vector<std::string> frames;  // picture files, relative to the sprites folder
    std::vector<TextPlace> frames_at; // where each is named in sprites.json

    // Index of the frame shown `seconds` after the animation started.
    std::size_t frame_at(double seconds) const;
};

struct SpriteDef {
    Vec2 size;                                 // drawn size in logical pixels
    std::map<std::string, Animation> animations;
};

class SpriteLibrary {
public:
    // Reads `path` (sprites.json); throws ContentError at the fault's place.
    static SpriteLibrary load(const std::string& path);
    const std::string& path() const { return path_; }

    const SpriteDef* find(const std::string& name) const;
    const std::map<std::string, SpriteDef>& all() const { return sprites_; }

private:
    std::map<std::string, SpriteDef> sprites_;
    std::string path_;
};

}  // namespace sortie
