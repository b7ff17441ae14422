// sortie-spritesheet: renders every frame listed in assets/sprites.json with the same
// SDL2_image SVG rasteriser the game uses and lays them out on one PNG contact sheet,
// so art can be judged as it will really look rather than as a browser draws it.
#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// Draws the frames named in sprites.json onto one PNG and prints a legend that locates each by
// row, column and pixel position. main collects frames grouped by sprite, then reads, checks and
// rasterises each one while assigning its place, and only then creates the sheet, because its size
// is known once everything is placed. A frame that fails a check keeps its place without a
// surface, is painted as a solid block, and makes the exit code 1.
struct Frame {
    std::string label;  // sprite/animation/index, printed in the legend
    std::string path;
    // Logical size from sprites.json, before --scale is applied.
    int w = 0;
    int h = 0;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Gives an empty string for an unreadable file as well as for an empty one. Callers treat both as
// failure: the JSON parser rejects empty input, and the frame loop reports that it cannot read the
// file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The game positions sprites by their logical size, so an SVG whose root size
// disagrees with sprites.json would silently be stretched; catch that here.
bool rootSizeMatches(const std::string& svg, int w, int h, std::string& why) {
    const auto open = svg.find("<svg");
    if (open == std::string::npos) {
        why = "no <svg> root";
        return false;
    }
    const std::string root = svg.substr(open, svg.find('>', open) - open);
    auto attr = [&](const char* name) {
        std::smatch m;
        // The leading whitespace keeps "width" from matching inside "stroke-width". Only
        // double-quoted values are found, and a missing attribute yields an empty string, which
        // then fails the comparison.
        const std::regex re(std::string("\\s") + name + "=\"([^\"]*)\"");
        return std::regex_search(root, m, re) ? m[1].str() : std::string();
    };
    // Values are compared as text: a 64 by 32 frame needs width="64", height="32" and viewBox="0 0
    // 64 32", so "64px" is refused.
    const std::string want = "0 0 " + std::to_string(w) + " " + std::to_string(h);
    if (attr("width") != std::to_string(w) || attr("height") != std::to_string(h) ||
        attr("viewBox") != want) {
        why = "root width/height/viewBox should be " + std::to_string(w) + "x" +
              std::to_string(h) + " / \"" + want + "\"";
        return false;
    }
    return true;
}

// Takes the already scaled size, so the vector art is drawn at that resolution instead of being
// enlarged as pixels. Returns null if either loading or conversion fails.
Surface rasterise(const std::string& svg, int w, int h) {
    // The stream reads svg's own memory without copying it, so svg must stay alive until the
    // stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    Surface s(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (!s) return nullptr;
    // Converting once makes pixel inspection and blending format-independent.
    return Surface(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// An all-transparent result almost always means the rasteriser skipped
// something it does not support, which would ship as an invisible sprite.
bool hasVisiblePixels(SDL_Surface* s) {
    SDL_LockSurface(s);
    bool any = false;
    for (int y = 0; y < s->h && !any; ++y) {
        // Pitch is in bytes and may exceed the width times 4, so the row address is worked out in
        // bytes before the cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // ARGB8888 keeps alpha in the top 8 bits of each pixel value, so the shift leaves
            // alpha alone.
            if ((row[x] >> 24) != 0) {
                any = true;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return any;
}

// The outline lies one pixel outside r and covers none of the frame: for a 64 by 32 rectangle at
// (16,16), the top edge starts at (15,15) and is 66 wide.
void outlineRect(SDL_Surface* dst, SDL_Rect r, Uint32 colour) {
    const SDL_Rect edges[] = {{r.x - 1, r.y - 1, r.w + 2, 1}, {r.x - 1, r.y + r.h, r.w + 2, 1},
                              {r.x - 1, r.y, 1, r.h}, {r.x + r.w, r.y, 1, r.h}};
    for (const auto& e : edges) SDL_FillRect(dst, &e, colour);
}

void usage() {
    std::fprintf(stderr,
                 "usage: sortie-spritesheet <assets-dir> <out.png> [--scale S] [--width W] [--only SPRITE]\n"
                 "  --scale S     rasterise at S times the logical size (default 1)\n"
                 "  --width W     wrap rows at W pixels (default 2400)\n"
                 "  --only NAME   only frames of sprites whose name contains NAME\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        usage();
        return 2;
    }
    const std::string assets = argv[1];
    const std::string outPath = argv[2];
    double scale = 1.0;
    int maxWidth = 2400;
    std::string only;
    // Options come in pairs of name and value, hence the step of two.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--scale") {
            scale = std::atof(argv[i + 1]);
        } else if (opt == "--width") {
            maxWidth = std::atoi(argv[i + 1]);
        } else if (opt == "--only") {
            only = argv[i + 1];
        } else {
            usage();
            return 2;
        }
    }
    // atof and atoi return 0 for text that is not a number, so such values end up here too.
    if (scale <= 0 || maxWidth <= 0) {
        usage();
        return 2;
    }

    Json doc;
    try {
        doc = Json::parse(readFile(assets + "/sprites.json"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sprites.json: %s\n", e.what());
        return 1;
    }

    // One group per sprite, so a sprite's animations sit side by side for comparison.
    std::vector<std::vector<Frame>> groups;
    for (const auto& [name, sprite] : doc.at("sprites").items()) {
        // Substring match, so one --only value can select several sprites.
        if (!only.empty() && name.find(only) == std::string::npos) continue;
        const int w = sprite.at("size").at(0).get<int>();
        const int h = sprite.at("size").at(1).get<int>();
        std::vector<Frame> group;
        for (const auto& [anim, def] : sprite.at("animations").items()) {
            int index = 0;
            for (const auto& f : def.at("frames")) {
                // The index restarts for each animation, giving labels such as "name/anim/0".
                group.push_back({name + "/" + anim + "/" + std::to_string(index++),
                                 assets + "/sprites/" + f.get<std::string>(), w, h});
            }
        }
        groups.push_back(std::move(group));
    }

    // The dummy driver lets the tool run without a display; the hint has to be set before
    // SDL_Init.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // IMG_Init returns the set of formats that are ready, so 0 means that PNG support is
    // unavailable.
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "SDL init failed: %s\n", SDL_GetError());
        return 1;
    }

    constexpr int pad = 16;
    struct Placed {
        Surface surface;
        SDL_Rect at;
        std::string label;
    };
    std::vector<Placed> placed;
    int failures = 0;
    int sheetW = 0;
    int x = pad;
    int y = pad;
    int rowH = 0;
    int rowNumber = 0;
    int col = 0;
    auto newRow = [&] {
        x = pad;
        // Uses the height of the row being closed, so it must come before rowH is reset.
        y += rowH + pad;
        rowH = 0;
        ++rowNumber;
        col = 0;
    };
    for (const auto& group : groups) {
        for (const auto& f : group) {
            const int w = static_cast<int>(std::lround(f.w * scale));
            const int h = static_cast<int>(std::lround(f.h * scale));
            // At x = 2300 a frame 100 wide needs 2300 + 100 + 16 = 2416 pixels, so it wraps at the
            // default 2400. The x > pad test lets a frame wider than the limit stay at the start
            // of a row, where wrapping again would gain nothing.
            if (x > pad && x + w + pad > maxWidth) newRow();
            const std::string svg = readFile(f.path);
            // Stays empty as long as the frame is good; any text in it marks the frame as failed.
            std::string why;
            Surface s;
            if (svg.empty()) {
                why = "cannot read " + f.path;
            } else if (rootSizeMatches(svg, f.w, f.h, why)) {
                s = rasterise(svg, w, h);
                if (!s) why = std::string("rasterise failed: ") + IMG_GetError();
                else if (!hasVisiblePixels(s.get())) why = "rendered fully transparent";
            }
            if (!why.empty()) {
                std::fprintf(stderr, "FAIL %s (%s): %s\n", f.label.c_str(), f.path.c_str(), why.c_str());
                ++failures;
                // A null surface is how the drawing loop recognises a failure, so an image that
                // rendered fully transparent is dropped as well.
                s.reset();
            }
            std::printf("row %d col %d at (%d,%d) %dx%d  %s\n", rowNumber, col++, x, y, w, h, f.label.c_str());
            placed.push_back({std::move(s), {x, y, w, h}, f.label});
            x += w + pad;
            rowH = std::max(rowH, h);
            // x already includes the padding after the frame, which becomes the right margin: a
            // lone frame 64 wide gives 16 + 64 + 16 = 96. The extra gap after a sprite is added
            // later and does not widen the sheet.
            sheetW = std::max(sheetW, x);
        }
        x += 2 * pad;  // wider gap between sprites than between frames
    }
    y += rowH + pad;
    const int sheetH = y;
    if (placed.empty()) {
        std::fprintf(stderr, "no frames matched\n");
        return 1;
    }

    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!sheet) {
        std::fprintf(stderr, "sheet: %s\n", SDL_GetError());
        return 1;
    }
    // Vertical deep-to-pale sky, the backdrop most sprites will sit on in game.
    const SDL_Color top{0x1d, 0x2b, 0x53, 255}, mid{0x3e, 0x5f, 0x8a, 255}, low{0xf3, 0xd9, 0xb1, 255};
    for (int row = 0; row < sheetH; ++row) {
        const double t = static_cast<double>(row) / std::max(1, sheetH - 1);
        const SDL_Color a = t < 0.6 ? top : mid, b = t < 0.6 ? mid : low;
        // Rescales t within its own section: t = 0.3 gives u = 0.5, halfway from top to mid, and t
        // = 0.8 is halfway from mid to low.
        const double u = t < 0.6 ? t / 0.6 : (t - 0.6) / 0.4;
        auto mix = [u](Uint8 p, Uint8 q) { return static_cast<Uint8>(p + (q - p) * u); };
        const SDL_Rect line{0, row, sheetW, 1};
        SDL_FillRect(sheet.get(), &line, SDL_MapRGB(sheet->format, mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)));
    }
    const Uint32 frameColour = SDL_MapRGB(sheet->format, 0x9a, 0xa8, 0xb8);
    const Uint32 failColour = SDL_MapRGB(sheet->format, 0xff, 0x00, 0xff);
    for (auto& p : placed) {
        // Drawn before the blit, because SDL_BlitSurface may write the clipped rectangle back into
        // p.at.
        outlineRect(sheet.get(), p.at, frameColour);
        if (p.surface) {
            // Blending lets the sky show through transparent pixels instead of being overwritten
            // by them.
            SDL_SetSurfaceBlendMode(p.surface.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(p.surface.get(), nullptr, sheet.get(), &p.at);
        } else {
            SDL_FillRect(sheet.get(), &p.at, failColour);  // impossible to miss on the sheet
        }
    }
    if (IMG_SavePNG(sheet.get(), outPath.c_str()) != 0) {
        std::fprintf(stderr, "save %s: %s\n", outPath.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("wrote %s (%dx%d), %zu frames, %d failed\n", outPath.c_str(), sheetW, sheetH, placed.size(), failures);
    IMG_Quit();
    SDL_Quit();
    // The sheet is saved even when frames failed, so they can be looked up on it; the exit code
    // still signals the failure.
    return failures == 0 ? 0 : 1;
}
