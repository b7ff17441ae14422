// Picture gap: frames rasterised once with SDL_image (as the game's renderer does), reduced to
// their opaque edges; the gap is the shortest distance between two edges.
#include "picture_gap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace sortie {

// Measures how many empty pixels lie between two drawn sprites. The public call asks the mask step
// for each picture's opacity grid and top-left corner, shifts one grid into the other's
// coordinates and compares outline pixels. Each frame file is rasterised once and its mask kept by
// file name, so later calls work out only the position. The sprite library is held by reference
// and must outlive this object.
PictureGap::PictureGap(const SpriteLibrary& sprites, std::string sprites_dir) : sprites_(sprites), dir_(std::move(sprites_dir)) {}

const PictureGap::Mask* PictureGap::mask_of(const DrawnPicture& p, Vec2& top_left) {
    const SpriteDef* def = sprites_.find(p.sprite);
    if (!def) return nullptr;
    auto a = def->animations.find(p.anim);
    if (a == def->animations.end()) return nullptr;
    const std::string file = a->second.frames[a->second.frame_at(p.anim_time)];
    // Set before the cache lookup, because the corner depends on this call's centre while the mask
    // is shared by every use of the frame.
    top_left = p.centre - def->size * 0.5;
    auto it = masks_.find(file);
    if (it != masks_.end()) return &it->second;
    Mask m;
    m.w = static_cast<int>(std::lround(def->size.x));
    m.h = static_cast<int>(std::lround(def->size.y));
    SDL_RWops* rw = SDL_RWFromFile((dir_ + file).c_str(), "rb");
    SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, m.w, m.h) : nullptr;
    // The loader leaves the stream open, so it is closed here whether or not the load worked.
    if (rw) SDL_RWclose(rw);
    if (!loaded) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return nullptr;
    // The surface may come out smaller than asked; clamping keeps the reads below inside its
    // pixels.
    m.w = std::min(m.w, s->w);
    m.h = std::min(m.h, s->h);
    m.on.assign(static_cast<std::size_t>(m.w * m.h), 0);
    for (int y = 0; y < m.h; ++y) {
        // Rows are stepped by pitch, not by width times 4, since SDL may pad them.
        const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < m.w; ++x) m.on[static_cast<std::size_t>(y * m.w + x)] = row[x * 4 + 3] >= 128;
    }
    SDL_FreeSurface(s);
    // Outside the picture counts as clear, so opaque pixels on its border become edge pixels too.
    auto on = [&](int x, int y) { return x >= 0 && y >= 0 && x < m.w && y < m.h && m.on[static_cast<std::size_t>(y * m.w + x)]; };
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            if (on(x, y) && (!on(x - 1, y) || !on(x + 1, y) || !on(x, y - 1) || !on(x, y + 1))) m.edge.emplace_back(x, y);
        }
    }
    // Map nodes do not move on insertion, so a pointer returned earlier stays valid when another
    // frame is added.
    return &masks_.emplace(file, std::move(m)).first->second;
}

int PictureGap::between(const DrawnPicture& a, const DrawnPicture& b) {
    Vec2 ta, tb;
    const Mask* ma = mask_of(a, ta);
    const Mask* mb = mask_of(b, tb);
    if (!ma || !mb) return -1;
    // b's pixels in a's frame.
    const int dx = static_cast<int>(std::lround(tb.x - ta.x)), dy = static_cast<int>(std::lround(tb.y - ta.y));
    auto a_on = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < ma->w && y < ma->h && ma->on[static_cast<std::size_t>(y * ma->w + x)];
    };
    for (auto [x, y] : mb->edge) {
        if (a_on(x + dx, y + dy)) return 0;
    }
    for (auto [x, y] : ma->edge) {  // a wholly inside b
        const int bx = x - dx, by = y - dy;
        if (bx >= 0 && by >= 0 && bx < mb->w && by < mb->h && mb->on[static_cast<std::size_t>(by * mb->w + bx)]) return 0;
    }
    double best = 1e18;
    for (auto [x, y] : ma->edge) {
        for (auto [u, v] : mb->edge) {
            const double ex = u + dx - x, ey = v + dy - y;
            best = std::min(best, ex * ex + ey * ey);
        }
    }
    // Distances run between pixel centres, so one is taken off: neighbours at distance 1 give 0,
    // and an offset of (3, 4) gives 5 - 1 = 4. The tiny term stops a rounding error from lifting a
    // whole number to the next one.
    return std::max(0, static_cast<int>(std::ceil(std::sqrt(best) - 1 - 1e-9)));
}

}  // namespace sortie
