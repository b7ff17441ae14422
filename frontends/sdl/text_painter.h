// TextPainter: outlined text drawn from cached glyphs. Each glyph of each size and colour is
// rendered once (fill over dark outline), so a label whose text changes every second — a score,
// the altitude — costs a few copies a frame rather than a fresh render. Two fonts serve every
// size, set to one when a glyph is made or measured: a font opened per size holds its own copy
// of the font's tables, shaping plans and glyph cache, and fitting words to a width tries many
// sizes.
#pragma once

#include <cstdint>
#include <map>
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
    // The largest size up to `size` at which the text, on one line, is no wider than `width`
    // (never below a size that still reads).
    int fitting_size(const std::string& text, int size, int width);
    // Draws the text with its top at `top`, lined up by `align` at top.x.
    void draw(const std::string& text, int size, Color color, int wrap, Align align, Vec2 top);

private:
    struct Glyph {
        SDL_Texture* texture = nullptr;
        double w = 0, h = 0;       // logical size of the texture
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
    double advance(std::uint32_t codepoint, int size);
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
    std::map<std::pair<std::uint32_t, int>, double> advances_;
};

}  // namespace sortie
