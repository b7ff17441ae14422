// SpriteLibrary: every picture the game draws, its size and named animations (sprites.json).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/vec2.h"

namespace sortie {

struct Animation {
    double fps = 1;
    bool loop = true;
    std::vector<std::string> frames;  // picture files, relative to the sprites folder

    // Index of the frame shown `seconds` after the animation started.
    std::size_t frame_at(double seconds) const;
};

struct SpriteDef {
    Vec2 size;                                 // drawn size in logical pixels
    std::map<std::string, Animation> animations;
};

class SpriteLibrary {
public:
    // Reads `path` (sprites.json); throws AssetError naming the file and the fault.
    static SpriteLibrary load(const std::string& path);

    const SpriteDef* find(const std::string& name) const;
    const std::map<std::string, SpriteDef>& all() const { return sprites_; }

private:
    std::map<std::string, SpriteDef> sprites_;
};

}  // namespace sortie
