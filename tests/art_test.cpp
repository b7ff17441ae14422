// The pictures against the collision data: what can hit is drawn, and drawn where it hits. The
// frames are rasterised with SDL_image, as the game draws them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <memory>

#include "engine/prefab_library.h"
#include "engine/sprite_library.h"
#include "headless/asset_paths.h"

namespace sortie {
namespace {

// A frame's alpha, at the sprite's size.
struct Alpha {
    int w = 0, h = 0;
    // Row by row, w values to a row: in a picture 10 wide, pixel (3, 2) is at 2 * 10 + 3 = 23.
    std::vector<unsigned char> a;
    // A place outside the picture counts as clear, so a box that reaches past the edge shows up as
    // pixels not drawn. An alpha of 128 out of 255 is the least that counts as drawn, which leaves
    // out the faint rim of a smoothed edge.
    bool opaque(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && a[static_cast<std::size_t>(y * w + x)] >= 128; }
};

// Draws at the sprite's own size, rounded to whole pixels, so that one pixel is one unit of the
// collision boxes.
Alpha rasterise(const std::string& file, Vec2 size) {
    Alpha out;
    out.w = static_cast<int>(std::lround(size.x));
    out.h = static_cast<int>(std::lround(size.y));
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    EXPECT_NE(rw, nullptr) << file;
    if (!rw) return out;
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, out.w, out.h);
    // The sized SVG loader leaves the stream open, so it is closed here, before the check that may
    // return early.
    SDL_RWclose(rw);
    EXPECT_NE(loaded, nullptr) << file;
    if (!loaded) return out;
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which is why the
    // alpha is read at byte 3 below.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    out.a.assign(static_cast<std::size_t>(out.w * out.h), 0);
    // The smaller of the two sizes bounds the copy, so neither buffer is overrun if the surface
    // differs from the size asked for. Pixels it lacks stay 0, which is clear.
    for (int y = 0; y < std::min(out.h, s->h); ++y) {
        for (int x = 0; x < std::min(out.w, s->w); ++x) {
            // A surface's rows may be padded, so they are stepped by pitch, in bytes, and not by
            // width * 4.
            out.a[static_cast<std::size_t>(y * out.w + x)] = static_cast<const unsigned char*>(s->pixels)[y * s->pitch + x * 4 + 3];
        }
    }
    SDL_FreeSurface(s);
    return out;
}

class Art : public ::testing::Test {
protected:
    // Declared first because the two libraries below are loaded from it, and members are
    // initialised in the order of their declaration.
    const std::string assets = assets_beside_executable();
    const PrefabLibrary prefabs = PrefabLibrary::load(assets + "prefabs.json");
    const SpriteLibrary sprites = SpriteLibrary::load(assets + "sprites.json");
};

TEST_F(Art, AShellsBurstIsDrawnOverAllOfItsCoreWheneverItCanHit) {
    const PrefabDef& shell = *prefabs.find("AckAckShell");
    const SpriteDef& sprite = *sprites.find(shell.sprite);
    const Animation& anim = sprite.animations.at(shell.anim);
    // The core in the picture's pixels.
    const Vec2 lo = sprite.size * 0.5 + shell.box.centre - shell.sprite_offset - shell.box.half;
    const Vec2 hi = lo + shell.box.half * 2;
    int deadly_frames = 0;
    for (int tick = 1; tick < 30; ++tick) {   // its half second, frame by frame as drawn after each tick
        // Skips the ticks before the shell turns solid. With a solid_after of 0.2, ticks 1 to 11
        // are skipped and tick 12 is the first one checked; the 1e-9 keeps a rounding error from
        // skipping that tick too.
        if (shell.solid_after - tick / 60.0 > 1e-9) continue;
        ++deadly_frames;
        const std::string file = anim.frames[anim.frame_at(tick / 60.0)];
        const Alpha alpha = rasterise(assets + "sprites/" + file, sprite.size);
        int holes = 0;
        // Rounded outwards, so a pixel the core only partly covers must be drawn as well: a core
        // from 10.4 to 20.2 checks pixels 10 to 20.
        for (int y = static_cast<int>(std::floor(lo.y)); y < static_cast<int>(std::ceil(hi.y)); ++y) {
            for (int x = static_cast<int>(std::floor(lo.x)); x < static_cast<int>(std::ceil(hi.x)); ++x) holes += !alpha.opaque(x, y);
        }
        EXPECT_EQ(holes, 0) << file << " drawn " << tick << " ticks after the shell appeared";
    }
    // Without this the test would pass with no frame looked at, if solid_after were longer than
    // the loop.
    EXPECT_GT(deadly_frames, 0) << "the shell can hit at some time in its life";
}

TEST_F(Art, TheAircraftsBoxLiesInsideItsPicture) {
    const SpriteDef& sprite = *sprites.find("bomber");
    const Box& box = prefabs.aircraft_box();
    // The box is placed from the aircraft's middle, and the picture's pixels from its top left
    // corner, hence the half size added.
    const Vec2 lo = sprite.size * 0.5 + box.centre - box.half;
    const Vec2 hi = lo + box.half * 2;
    for (const auto& [name, anim] : sprite.animations) {
        for (const std::string& file : anim.frames) {
            const Alpha alpha = rasterise(assets + "sprites/" + file, sprite.size);
            int inside = 0, all = 0;
            // The casts cut off fractions, so a part pixel at the far edge is left out: a box from
            // 10.6 to 40.7 checks pixels 10 to 39.
            for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y) {
                for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
                    ++all;
                    inside += alpha.opaque(x, y);
                }
            }
            // A sliver of air where the belly curves away at the tail corner, no more.
            EXPECT_GE(inside, all * 97 / 100) << file << ": " << inside << " of " << all << " pixels of the box are drawn";
        }
    }
}

}  // namespace
}  // namespace sortie
