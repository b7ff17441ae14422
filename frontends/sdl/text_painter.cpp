// TextPainter: UTF-8 to code points, greedy line breaking at spaces, glyphs from the sheets.
#include "sdl/text_painter.h"

#include <algorithm>
#include <cmath>

namespace sortie {
namespace {

// Turns a UTF-8 string into outlined letters copied from cached textures. The string is decoded,
// broken into lines and measured once, then each code point is looked up as a glyph, which on
// first use is rendered twice (outline, then fill over it) and packed into a strip texture. Sizes
// are kept in logical pixels, while the fonts and textures work in real ones, so a change of scale
// empties every cache. A single pair of fonts serves all sizes, so it must be set to the wanted
// size before each use.
constexpr SDL_Color kOutline{26, 28, 34, 255};

// The lead byte gives the number of bytes that follow and, through the shifted mask, its own
// payload bits. For 0xC3 0xA9, extra is 1, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives 233, é. A
// sequence cut off by the string's end stops early and still yields one value.
std::vector<std::uint32_t> decode_utf8(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

// A glyph is rendered opaque and drawn with the words' opacity: one rendering serves every opacity.
std::uint32_t pack(Color c) { return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; }

// `glyph` with a border of one pixel, its edge pixels repeated.
SDL_Surface* bordered(SDL_Surface* glyph) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, glyph->w + 2, glyph->h + 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Without blending, the glyph's pixels are copied with their alpha as they are, instead of
    // being mixed into the new surface.
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
    SDL_Rect inner{1, 1, glyph->w, glyph->h};
    SDL_BlitSurface(glyph, nullptr, out, &inner);
    auto* px = static_cast<std::uint8_t*>(out->pixels);
    auto row = [&](int y) { return reinterpret_cast<std::uint32_t*>(px + y * out->pitch); };
    // The sides come first: the whole-row copies below then carry them into the corners.
    for (int y = 1; y <= glyph->h; ++y) {
        row(y)[0] = row(y)[1];
        row(y)[glyph->w + 1] = row(y)[glyph->w];
    }
    std::copy(row(1), row(1) + out->w, row(0));
    std::copy(row(glyph->h), row(glyph->h) + out->w, row(glyph->h + 1));
    return out;
}

}  // namespace

// Each font is checked by itself, since one may have opened and the other not.
TextPainter::~TextPainter() {
    clear();
    if (fill_) TTF_CloseFont(fill_);
    if (edge_) TTF_CloseFont(edge_);
}

// Glyphs point at the sheets' textures without owning them, so both caches must go together. The
// fonts stay open, as they are sized in real pixels and set again on demand.
void TextPainter::clear() {
    for (auto& [key, sheets] : sheets_) {
        for (Sheet& sheet : sheets) {
            if (sheet.texture) SDL_DestroyTexture(sheet.texture);
        }
    }
    sheets_.clear();
    glyphs_.clear();
    warm_.clear();
    laid_.clear();
    advances_.clear();
    faces_.clear();
}

void TextPainter::set_scale(double scale) {
    if (std::abs(scale - scale_) < 1e-9) return;
    scale_ = scale;
    clear();
}

bool TextPainter::size_fonts(const Face& f) {
    if (!fill_ && !edge_) {
        fill_ = TTF_OpenFont(font_path_.c_str(), f.pixels);
        edge_ = TTF_OpenFont(font_path_.c_str(), f.pixels);
        // No face has zero pixels, so this forces the sizing below, which also gives the edge font
        // its outline.
        fonts_pixels_ = 0;
    }
    if (!fill_ || !edge_) return false;
    // The pixel size alone is enough to compare, because the outline is derived from it.
    if (fonts_pixels_ == f.pixels) return true;
    // Set so, each font is in the very state a font opened at the size would be: the same
    // measures, the same glyphs to the pixel.
    if (TTF_SetFontSize(fill_, f.pixels) != 0 || TTF_SetFontSize(edge_, f.pixels) != 0) {
        // One font may have changed and the other not, so the next call must set both again.
        fonts_pixels_ = 0;
        return false;
    }
    TTF_SetFontOutline(edge_, f.outline);
    fonts_pixels_ = f.pixels;
    return true;
}

// A size of 40 at scale 1.5 gives 60 pixels, an outline of 4 and a border of about 2.67 logical
// pixels. A failure is cached too, with ok left unset, until clear().
TextPainter::Face& TextPainter::face(int size) {
    auto it = faces_.find(size);
    if (it != faces_.end()) return it->second;
    Face f;
    f.pixels = std::max(4, static_cast<int>(std::lround(size * scale_)));
    f.outline = std::max(1, static_cast<int>(std::lround(f.pixels / 14.0)));
    if (size_fonts(f)) {
        f.ok = true;
        f.border = f.outline / scale_;
        f.line = TTF_FontLineSkip(fill_) / scale_;
    }
    return faces_.emplace(size, f).first->second;
}

// Only the newest strip of a key is tried. The pointer returned is good until another strip is
// added to that key, so glyphs keep the texture and not the sheet.
TextPainter::Sheet* TextPainter::room_for(std::uint64_t key, int w, int h, int line_pixels) {
    std::vector<Sheet>& sheets = sheets_[key];
    if (!sheets.empty()) {
        Sheet& last = sheets.back();
        if (last.x + w <= last.w && h <= last.h) return &last;
    }
    // A strip of a few letters: little of it goes unused, and the words of a size and colour
    // mostly come from one or two strips.
    Sheet sheet;
    // With a line of 60 pixels the strip is 240 wide; a glyph wider than the strip would be gets
    // one of its own width.
    sheet.w = std::max(w, std::clamp(4 * line_pixels, 64, 512));
    sheet.h = h;
    sheet.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, sheet.w, sheet.h);
    if (!sheet.texture) return nullptr;
    SDL_SetTextureBlendMode(sheet.texture, SDL_BLENDMODE_BLEND);
    sheets.push_back(sheet);
    return &sheets.back();
}

const TextPainter::Glyph& TextPainter::glyph(std::uint32_t cp, int size, Color color) {
    const auto key = std::make_tuple(cp, size, pack(color));
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    const Face& f = face(size);
    // face() may answer from its cache while the fonts are set to another size, hence the second
    // sizing.
    if (f.ok && size_fonts(f)) {
        SDL_Surface* back = TTF_RenderGlyph32_Blended(edge_, cp, kOutline);
        SDL_Surface* front = TTF_RenderGlyph32_Blended(fill_, cp, SDL_Color{color.r, color.g, color.b, 255});
        SDL_Surface* framed = nullptr;
        if (back && front) {
            const int border = f.outline;
            SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
            // The outlined rendering reaches past the plain one by the outline's width on each
            // side, so this offset centres the fill in it.
            SDL_Rect dst{border, border, front->w, front->h};
            SDL_BlitSurface(front, nullptr, back, &dst);
            framed = bordered(back);
        }
        const std::uint64_t sheet_key = (static_cast<std::uint64_t>(size) << 32) | pack(color);
        Sheet* sheet = framed ? room_for(sheet_key, framed->w, framed->h, TTF_FontLineSkip(fill_)) : nullptr;
        if (sheet) {
            const SDL_Rect place{sheet->x, 0, framed->w, framed->h};
            SDL_UpdateTexture(sheet->texture, &place, framed->pixels, framed->pitch);
            sheet->x += framed->w;
            g.texture = sheet->texture;
            // The source leaves out the repeated border, which is there for filtered sampling at
            // the glyph's edges when it is scaled.
            g.source = SDL_Rect{place.x + 1, place.y + 1, back->w, back->h};
            g.w = back->w / scale_;
            g.h = back->h / scale_;
        }
        SDL_FreeSurface(framed);
        SDL_FreeSurface(back);
        SDL_FreeSurface(front);
    }
    // A glyph that could not be made is stored without a texture, so it is not tried again at each
    // draw.
    return glyphs_.emplace(key, g).first->second;
}

// Finished texts are remembered by address, so the string must stay in place and unchanged. With
// three new letters and a count of 2, the first call renders two and returns true; the next
// renders the third and returns false.
bool TextPainter::warm_up(const std::string& text, int size, Color color, int count) {
    const auto done = std::make_tuple(&text, size, pack(color));
    if (warm_.count(done)) return false;
    for (std::uint32_t cp : decode_utf8(text)) {
        if (cp == '\n' || glyphs_.count(std::make_tuple(cp, size, pack(color)))) continue;
        if (count-- <= 0) return true;
        glyph(cp, size, color);
        advance(cp, size);
    }
    warm_.insert(done);
    return false;
}

// Taken from the fill font, so the outline does not spread the letters. An unusable font gives
// zero.
double TextPainter::advance(std::uint32_t cp, int size) {
    const auto key = std::make_pair(cp, size);
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    int minx, maxx, miny, maxy, pixels = 0;
    const Face& f = face(size);
    if (f.ok && size_fonts(f)) TTF_GlyphMetrics32(fill_, cp, &minx, &maxx, &miny, &maxy, &pixels);
    return advances_[key] = pixels / scale_;
}

double TextPainter::width_of(const std::vector<std::uint32_t>& line, int size) {
    double w = 0;
    for (std::uint32_t cp : line) w += advance(cp, size);
    return w;
}

std::vector<std::vector<std::uint32_t>> TextPainter::layout(const std::string& text, int size, int wrap) {
    const auto all = decode_utf8(text);
    if (wrap <= 0) return {all};
    std::vector<std::vector<std::uint32_t>> lines(1);
    std::vector<std::uint32_t> word;
    auto place_word = [&] {
        if (word.empty()) return;
        auto& line = lines.back();
        std::vector<std::uint32_t> longer = line;
        if (!longer.empty()) longer.push_back(' ');
        longer.insert(longer.end(), word.begin(), word.end());
        // With letters and spaces 10 wide and a wrap of 60, "AB CD" (50) stays together and "EF"
        // (80 with it) starts a new line. A word wider than the wrap is not split: it takes a line
        // alone.
        if (!line.empty() && width_of(longer, size) > wrap) lines.push_back(word);
        else line = std::move(longer);
        word.clear();
    };
    for (std::uint32_t cp : all) {
        if (cp == ' ') place_word();
        else if (cp == '\n') {
            place_word();
            lines.emplace_back();
        } else {
            word.push_back(cp);
        }
    }
    place_word();
    return lines;
}

const TextPainter::Laid& TextPainter::laid_out(const std::string& text, int size, int wrap) {
    auto& texts = laid_[{size, wrap}];
    auto it = texts.find(text);
    if (it == texts.end()) {
        Laid laid;
        laid.lines = layout(text, size, wrap);
        for (const auto& line : laid.lines) {
            laid.widths.push_back(width_of(line, size));
            laid.widest = std::max(laid.widest, laid.widths.back());
        }
        it = texts.emplace(text, std::move(laid)).first;
    }
    it->second.used = true;
    return it->second;
}

// Texts not laid out or looked up since the previous call are dropped; the rest lose their mark
// and must earn it again before the next.
void TextPainter::forget_unused() {
    for (auto& [key, texts] : laid_) {
        for (auto it = texts.begin(); it != texts.end();) {
            if (!it->second.used) {
                it = texts.erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
    }
}

// An empty text still has one line, so its height is that of a line plus the borders.
Vec2 TextPainter::measure(const std::string& text, int size, int wrap) {
    const Face& f = face(size);
    const Laid& laid = laid_out(text, size, wrap);
    return {laid.widest + 2 * f.border, laid.lines.size() * f.line + 2 * f.border};
}

double TextPainter::fitting_shrink(const std::string& text, int size, int width) {
    constexpr double kSmallest = 16;  // logical pixels: smaller does not read on a phone
    const double wide = measure(text, size, 0).x;
    if (wide <= width || size <= kSmallest) return 1;
    // At size 32, a text 400 wide shrinks to 0.75 for a width of 300. For a width of 100 the floor
    // of 16 / 32 holds it at 0.5, so it still comes out 200 wide.
    return std::max(kSmallest / size, width / wide);
}

// The alignment decides whether top.x is the left edge, the middle or the right edge of each line.
void TextPainter::draw(const std::string& text, int size, Color color, int wrap, Align align, Vec2 top, double shrink) {
    const Face& f = face(size);
    if (!f.ok) return;
    double y = top.y;
    const Laid& laid = laid_out(text, size, wrap);
    for (std::size_t i = 0; i < laid.lines.size(); ++i) {
        const auto& line = laid.lines[i];
        const double w = (laid.widths[i] + 2 * f.border) * shrink;
        double x = top.x;
        if (align == Align::Centre) x -= w / 2;
        if (align == Align::Right) x -= w;
        for (std::uint32_t cp : line) {
            const Glyph& g = glyph(cp, size, color);
            if (g.texture) {
                // Glyphs of one strip share its texture, so the opacity is set before each copy
                // and not relied on from an earlier one.
                SDL_SetTextureAlphaMod(g.texture, color.a);
                const SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(g.w * shrink), static_cast<float>(g.h * shrink)};
                SDL_RenderCopyF(sdl_, g.texture, &g.source, &dst);
            }
            // The step is narrower than the glyph's picture by the outline, so neighbouring
            // outlines overlap. It is taken even when there is no texture, which keeps the line as
            // wide as it was measured.
            x += advance(cp, size) * shrink;
        }
        y += f.line * shrink;
    }
}

}  // namespace sortie
