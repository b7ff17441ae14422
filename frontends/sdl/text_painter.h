// TextPainter: outlined text drawn from cached glyphs. Each glyph of each size and colour is
// rendered once (fill over dark outline) into a strip it shares with other glyphs of that size
// and colour, so a label whose text changes every second — a score, the altitude — costs a
// few copies a frame rather than a fresh render, and a line of words is one batch of copies from
// one texture rather than one texture a letter. Two fonts serve every size, set to one when a
// glyph is made or measured: a font opened per size holds its own copy of the font's tables,
// shaping plans and glyph cache, and fitting words to a width tries many sizes.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/widgets.h"

namespace sortie {

class TextPainter {
public:
    TextPainter(SDL_Renderer* sdl, std::string font_path) : sdl_(sdl), font_path_(std::move(font_path)) {}
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Output pixels per logical pixel; a change drops every cached glyph and size.
    void set_scale(double scale);

    // The logical size the text takes, broken into lines no wider than `wrap` (0: one line).
    Vec2 measure(const std::string& text, int size, int wrap);
    // How much smaller than `size` the text, on one line, is drawn to be no wider than `width`:
    // 1 when it fits, never below what still reads. Its glyphs stay those of `size`, scaled
    // down, so that a line whose words change (a count, a time) never renders glyphs anew.
    double fitting_shrink(const std::string& text, int size, int width);
    // Draws the text with its top at `top`, lined up by `align` at top.x, `shrink` times its size.
    void draw(const std::string& text, int size, Color color, int wrap, Align align, Vec2 top, double shrink = 1);

    // Forgets the lines of words neither measured nor drawn since it was last called (once a
    // frame): words on the screen are laid out once, not every frame.
    void forget_unused();

    // Renders up to `count` glyphs of `text` at `size` in `color` not yet rendered, so that
    // words shown later cost only their copies; false once they are all ready. `text` must stay
    // as it is while the glyphs are kept: once all its glyphs are ready, that is remembered.
    bool warm_up(const std::string& text, int size, Color color, int count);

private:
    // Glyphs of one size and colour, side by side in a strip, each with a border of its own
    // edge pixels repeated, so that a copy at a fraction of a pixel blends as it would from a
    // texture of its own.
    struct Sheet {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;  // in pixels: a row of glyphs
        int x = 0;         // where the next glyph goes
    };
    struct Glyph {
        SDL_Texture* texture = nullptr;  // its sheet's
        SDL_Rect source{};               // where it stands in the sheet
        double w = 0, h = 0;             // logical size
    };
    // A size's measures, taken when the fonts were first set to it.
    struct Face {
        bool ok = false;           // the font could be opened and set to the size
        int pixels = 0;            // the fonts' size in output pixels
        int outline = 0;           // the outline's width in output pixels
        double border = 0;         // logical width of the outline
        double line = 0;           // logical line height
    };
    Face& face(int size);
    // Sets the two fonts to `f`'s size; false when the font cannot be used.
    bool size_fonts(const Face& f);
    const Glyph& glyph(std::uint32_t codepoint, int size, Color color);
    // The sheet of `key` with room for a glyph of `w` x `h` pixels (border included).
    Sheet* room_for(std::uint64_t key, int w, int h, int line_pixels);
    double advance(std::uint32_t codepoint, int size);
    // Words broken into lines, and each line's width.
    struct Laid {
        std::vector<std::vector<std::uint32_t>> lines;
        std::vector<double> widths;
        double widest = 0;
        bool used = true;  // measured or drawn since forget_unused()
    };
    const Laid& laid_out(const std::string& text, int size, int wrap);
    std::vector<std::vector<std::uint32_t>> layout(const std::string& text, int size, int wrap);
    double width_of(const std::vector<std::uint32_t>& line, int size);
    void clear();

    SDL_Renderer* sdl_;
    std::string font_path_;
    double scale_ = 1;
    TTF_Font* fill_ = nullptr;
    TTF_Font* edge_ = nullptr;  // the same font with its outline on
    int fonts_pixels_ = 0;      // the size both fonts are set to; 0: none yet
    std::map<int, Face> faces_;
    std::map<std::tuple<std::uint32_t, int, std::uint32_t>, Glyph> glyphs_;
    std::map<std::uint64_t, std::vector<Sheet>> sheets_;  // by size and colour
    std::map<std::pair<std::uint32_t, int>, double> advances_;
    std::map<std::pair<int, int>, std::map<std::string, Laid, std::less<>>> laid_;  // by size and wrap
    std::set<std::tuple<const std::string*, int, std::uint32_t>> warm_;             // texts warm_up found all ready
};

}  // namespace sortie
