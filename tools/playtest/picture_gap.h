// Picture gap: how many pixels of empty air lie between two drawn pictures, from the sprites'
// own frames rasterised as the game draws them. 0 means the pictures touch or overlap.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/sprite_library.h"
#include "engine/vec2.h"

namespace sortie {

struct DrawnPicture {
    std::string sprite, anim;
    double anim_time = 0;
    Vec2 centre;   // where its centre is drawn, in world pixels
};

class PictureGap {
public:
    PictureGap(const SpriteLibrary& sprites, std::string sprites_dir);
    // The gap in whole pixels; -1 when a picture cannot be found.
    int between(const DrawnPicture& a, const DrawnPicture& b);

private:
    struct Mask {
        int w = 0, h = 0;
        std::vector<unsigned char> on;      // alpha of at least a half
        std::vector<std::pair<int, int>> edge;  // opaque pixels beside a clear one
    };
    const Mask* mask_of(const DrawnPicture& p, Vec2& top_left);

    const SpriteLibrary& sprites_;
    std::string dir_;
    std::map<std::string, Mask> masks_;
};

}  // namespace sortie
