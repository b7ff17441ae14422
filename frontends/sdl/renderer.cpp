// Renderer: the draw list, SVG rasterising and outlined text.
#include "sdl/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "shell/screens.h"

namespace sortie {
namespace {

constexpr Color kOutline{26, 28, 34, 255};
constexpr Color kFocus{255, 211, 90, 255};
constexpr Color kWarning{214, 58, 38, 255};

// The sky by world height: deep dawn blue high up, pale near the horizon at the ground line.
struct SkyStop {
    double y;
    Color color;
};
// Below the ground line the backdrop turns to shadowed earth: where a flight's widest view
// reaches past the oldest tile at its left edge, for a moment each second, it shows ground.
constexpr SkyStop kSky[] = {{-400, {29, 43, 83, 255}},   {900, {62, 95, 138, 255}}, {1900, {176, 160, 150, 255}},
                            {2430, {240, 215, 176, 255}}, {2438, {74, 62, 45, 255}}};

}  // namespace

Color sky_at(double y) {
    if (y <= kSky[0].y) return kSky[0].color;
    std::size_t i = 0;
    while (i + 2 < std::size(kSky) && y > kSky[i + 1].y) ++i;
    const double f = std::clamp((y - kSky[i].y) / (kSky[i + 1].y - kSky[i].y), 0.0, 1.0);
    auto lerp = [f](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(std::lround(a + (b - a) * f)); };
    const Color a = kSky[i].color, b = kSky[i + 1].color;
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), 255};
}

Renderer::Renderer(SDL_Renderer* sdl, const SpriteLibrary& sprites, std::string sprites_dir, std::string font_path)
    : sdl_(sdl), sprites_(sprites), sprites_dir_(std::move(sprites_dir)), font_path_(std::move(font_path)), text_(sdl, font_path_) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
}

Renderer::~Renderer() {
    clear_caches();
}

void Renderer::clear_caches() {
    all_warm_for_ = nullptr;
    for (auto* cache : {&pictures_, &zoomed_pictures_}) {
        for (auto& [key, t] : *cache) if (t) SDL_DestroyTexture(t);
        cache->clear();
    }
}

void Renderer::prepare_zoom(double zoom) {
    if (zoom == prepared_zoom_) return;
    for (auto& [key, t] : zoomed_pictures_) if (t) SDL_DestroyTexture(t);
    zoomed_pictures_.clear();
    prepared_zoom_ = zoom;
    all_warm_for_ = nullptr;
}

void Renderer::set_scale(double scale) {
    if (std::abs(scale - scale_) < 1e-9) return;
    scale_ = scale;
    clear_caches();
    text_.set_scale(scale);
}

SDL_Texture* Renderer::picture(const std::string& file, Vec2 size, double zoom) {
    const bool zoomed = zoom != 1 && zoom == prepared_zoom_;
    auto& cache = zoomed ? zoomed_pictures_ : pictures_;
    auto it = cache.find(file);
    if (it != cache.end()) return it->second;
    const double scale = scale_ * (zoomed ? zoom : 1);
    const std::string path = sprites_dir_ + file;
    SDL_Texture* texture = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        const int w = std::max(1, static_cast<int>(std::lround(size.x * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(size.y * scale)));
        if (SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h)) {
            texture = SDL_CreateTextureFromSurface(sdl_, s);
            SDL_FreeSurface(s);
        }
        SDL_RWclose(rw);
    }
    if (!texture) std::cerr << "sortie: cannot draw " << path << ": " << SDL_GetError() << "\n";
    cache[file] = texture;  // a failure is remembered too, so it is reported once
    return texture;
}

void Renderer::retire(const std::string& sprite) {
    if (!retired_.insert(sprite).second) return;
    const SpriteDef* def = sprites_.find(sprite);
    if (!def) return;
    for (const auto& [anim, a] : def->animations) {
        for (const std::string& frame : a.frames) {
            auto it = pictures_.find(frame);
            if (it == pictures_.end()) continue;
            if (it->second) SDL_DestroyTexture(it->second);
            pictures_.erase(it);
        }
    }
}

bool Renderer::warm_up(const std::vector<std::string>& sprites, int count) {
    // An idle menu asks again on every pass: once a list is all ready, the answer is remembered
    // until pictures are dropped, instead of looking every frame up again.
    if (all_warm_for_ == &sprites) return false;
    for (const std::string& name : sprites) {
        const SpriteDef* def = sprites_.find(name);
        if (!def || retired_.count(name)) continue;
        for (const auto& [anim, a] : def->animations) {
            for (const std::string& frame : a.frames) {
                const bool full = pictures_.count(frame) > 0;
                const bool zoomed = prepared_zoom_ == 1 || zoomed_pictures_.count(frame) > 0;
                if (full && zoomed) continue;
                if (count-- <= 0) return true;
                if (!full) picture(frame, def->size);
                if (!zoomed) picture(frame, def->size, prepared_zoom_);
            }
        }
    }
    all_warm_for_ = &sprites;
    return false;
}

// ---- drawing ---------------------------------------------------------------------------------

bool Renderer::has_bars() const {
    // SDL gives the view the whole window when the two shapes agree to within 1/10,000 (its
    // logical size rule); otherwise it centres the view between bars. The viewport SDL reports
    // back is rounded down to whole logical pixels, so it cannot tell a bar from that rounding.
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(sdl_, &out_w, &out_h);
    if (out_w <= 0 || out_h <= 0) return true;
    const double window_shape = static_cast<double>(out_w) / out_h;
    return std::abs(window_shape - kViewSize.x / kViewSize.y) >= 1e-4;
}

void Renderer::paint(const ClearPiece& clear) {
    SDL_SetRenderDrawColor(sdl_, clear.color.r, clear.color.g, clear.color.b, clear.color.a);
    SDL_RenderClear(sdl_);
}

void Renderer::paint(const SkyPiece& sky) {
    // Runs of screen rows that share a colour, filled as rectangles: far cheaper for a software
    // renderer than copying a full-screen picture. Each band reaches one row into the next, which
    // paints over it, and the last one a row past the view's foot (clipped there): at a
    // fractional window scale rounded band edges leave no unpainted line.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    const int rows = static_cast<int>(kViewSize.y);
    int run_start = 0;
    Color run = sky_at(sky.top);
    for (int row = 1; row <= rows; ++row) {
        const Color c = row < rows ? sky_at(sky.top + row * sky.per_row) : Color{0, 0, 0, 0};
        if (row < rows && c == run) continue;
        SDL_SetRenderDrawColor(sdl_, run.r, run.g, run.b, 255);
        const SDL_Rect band{0, run_start, static_cast<int>(kViewSize.x), row - run_start + 1};
        SDL_RenderFillRect(sdl_, &band);
        run_start = row;
        run = c;
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::paint(const PicturePiece& p) {
    SDL_Texture* t = picture(*p.file, p.size, p.scale);
    if (!t) return;
    SDL_SetTextureColorMod(t, p.modulate.r, p.modulate.g, p.modulate.b);
    SDL_SetTextureAlphaMod(t, p.modulate.a);
    // Pictures are rasterised once at the window's scale (and at the prepared zoom); any other
    // zoom only scales the copy. At a size it was rasterised for, a picture is copied at exactly
    // its own pixel size: the software renderer's fast, unscaled path.
    Vec2 size = p.size * p.scale;
    if (p.scale == 1 || p.scale == prepared_zoom_) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        size = Vec2{w / scale_, h / scale_};
    }
    const SDL_FRect dst{static_cast<float>(p.centre.x - size.x / 2), static_cast<float>(p.centre.y - size.y / 2),
                        static_cast<float>(size.x), static_cast<float>(size.y)};
    if (p.clip_left > 0) {
        const SDL_Rect keep{p.clip_left, 0, static_cast<int>(kViewSize.x), static_cast<int>(kViewSize.y)};
        SDL_RenderSetClipRect(sdl_, &keep);
    }
    // The plain copy unless mirrored: the software renderer's flipping path is far slower.
    if (p.flip) SDL_RenderCopyExF(sdl_, t, nullptr, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
    else SDL_RenderCopyF(sdl_, t, nullptr, &dst);
    if (p.clip_left > 0) SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::paint(const FillPiece& f) {
    SDL_SetRenderDrawColor(sdl_, f.color.r, f.color.g, f.color.b, f.color.a);
    const SDL_FRect r{f.x, f.y, f.w, f.h};
    SDL_RenderFillRectF(sdl_, &r);
}

void Renderer::paint(const WordsPiece& w) {
    Vec2 top = w.at;
    if (w.middle) top = top + Vec2{0, -text_.measure(w.text, w.size, w.wrap).y / 2.0};
    text_.draw(w.text, w.size, w.color, w.wrap, w.align, top);
}

void Renderer::paint(const RingPiece& ring) {
    // Thick enough to see on a phone: 10 logical pixels (about 5 CSS px on a 390 px wide phone),
    // edged dark on both sides so that it reads on the pale sky as on the khaki tiles.
    constexpr int kInner = 6, kWidth = 10;
    for (int i = -2; i < kWidth + 2; ++i) {
        const bool edge = i < 0 || i >= kWidth;
        const Color c = edge ? kOutline : ring.warning ? kWarning : kFocus;
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, 255);
        const float g = static_cast<float>(kInner + i);
        const SDL_FRect r{ring.x - g, ring.y - g, ring.w + 2 * g, ring.h + 2 * g};
        SDL_RenderDrawRectF(sdl_, &r);
    }
}

Vec2 Renderer::extent_of(const Node& node) const {
    switch (node.kind()) {
    case NodeKind::Sprite: {
        const SpriteDef* def = sprites_.find(static_cast<const Sprite&>(node).sprite);
        return def ? def->size : Vec2{};
    }
    case NodeKind::Rect: return static_cast<const Rect&>(node).size;
    case NodeKind::Button:
    case NodeKind::Switch: return static_cast<const Button&>(node).size + Vec2{40, 40};  // with the focus ring
    case NodeKind::ProgressBar: return static_cast<const ProgressBar&>(node).size + Vec2{6, 6};
    default:
        // Labels are measured only when drawn: twice the view's width covers any of them, since
        // they stand by their top edge and wrap within the view.
        return kViewSize * 2;
    }
}

// The screen's margins for what keeps its size: clear of the edges, and below the gauges' row.
constexpr double kKeepLeft = 16, kKeepTop = 96, kKeepRight = kViewSize.x - 16, kKeepBottom = kViewSize.y - 16;

Vec2 Renderer::keep_on_screen(const Node& anchor, Vec2 at) {
    // Only words are kept within the screen: pictures that keep their size (the closing cards)
    // are placed by the game, and wait out of sight below the world.
    if (anchor.kind() != NodeKind::Label) return {};
    const auto& l = static_cast<const Label&>(anchor);
    if (l.text.empty() || l.text == " ") return {};
    const Vec2 size = text_.measure(l.text, l.size, l.wrap_width);
    Vec2 min{l.align == Align::Left ? at.x : l.align == Align::Centre ? at.x - size.x / 2 : at.x - size.x, at.y};
    Vec2 flip;
    // Words that would leave the top of the screen stand as far below what carries them instead
    // (a narration line over an aircraft flying high).
    if (min.y < kKeepTop && anchor.parent) {
        const double below = 2 * (camera_->to_screen(anchor.parent->global_position()).y - at.y);
        if (below > 0) flip.y = below;
        min.y += flip.y;
    }
    const Vec2 max = min + size;
    auto fit = [](double lo, double hi, double edge_lo, double edge_hi) {
        if (hi - lo > edge_hi - edge_lo) return edge_lo - lo;   // too big: its start stays in view
        if (lo < edge_lo) return edge_lo - lo;
        if (hi > edge_hi) return edge_hi - hi;
        return 0.0;
    };
    return flip + Vec2{fit(min.x, max.x, kKeepLeft, kKeepRight), fit(min.y, max.y, kKeepTop, kKeepBottom)};
}

Renderer::Placement Renderer::place(const Node& node, const Camera& camera) {
    // The outermost node above (or at) this one that keeps its size sets where the rest goes;
    // so does the camera for the gauges it carries. Words always keep their size.
    const Node* anchor = nullptr;
    for (const Node* n = &node; n; n = n->parent) {
        if (n->keeps_size || n->kind() == NodeKind::Camera) anchor = n;
    }
    if (!anchor && node.kind() == NodeKind::Label) anchor = &node;
    if (!anchor) return {camera.to_screen(node.global_position()), camera.shown_zoom};
    const Vec2 at = camera.to_screen(anchor->global_position());
    Vec2 shift;
    if (anchor->keeps_size) {
        auto it = kept_.find(anchor);
        if (it == kept_.end()) it = kept_.emplace(anchor, keep_on_screen(*anchor, at)).first;
        shift = it->second;
    }
    return {at + shift + (node.global_position() - anchor->global_position()), 1};
}

void Renderer::describe(const World& world, const Camera& camera, const Button* focus, Look& look) {
    look.clear();
    // The sky paints every pixel of the view, so no earlier frame can show through it; only bars
    // beside the view (a window not of its shape) need clearing, and a clear of the whole window
    // costs the software renderer as much as the sky itself.
    if (has_bars()) look.push_back(ClearPiece{kOutline});
    look.push_back(SkyPiece{camera.shown_area().min.y, 1 / camera.shown_zoom});

    camera_ = &camera;
    kept_.clear();
    items_.clear();
    world.visit([&](const Node& n) {
        if (n.kind() == NodeKind::Plain || n.kind() == NodeKind::Body || n.kind() == NodeKind::Camera ||
            n.kind() == NodeKind::Audio || !n.visible_in_tree()) {
            return;
        }
        items_.push_back({n.layer, &n});
    });
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.layer < b.layer; });
    for (const Item& item : items_) {
        const Placement p = place(*item.node, camera);
        // Whatever stands wholly outside the view is not drawn (nor rasterised, the first time).
        const Vec2 half = extent_of(*item.node) * (0.5 * p.scale);
        Vec2 at = p.at;
        if (item.node->kind() == NodeKind::Sprite) at += static_cast<const Sprite*>(item.node)->offset * p.scale;
        if (at.x + half.x < 0 || at.x - half.x > kViewSize.x || at.y + half.y < 0 || at.y - half.y > kViewSize.y) continue;
        append_node_look(*item.node, p.at, p.scale, sprites_, camera, look);
    }
    if (focus) {
        // Where the button itself is drawn: through the zoom, or at its own size on the camera.
        const Placement p = place(*focus, camera);
        const Vec2 size = focus->size * p.scale;
        look.push_back(RingPiece{static_cast<float>(p.at.x - size.x / 2), static_cast<float>(p.at.y - size.y / 2),
                                 static_cast<float>(size.x), static_cast<float>(size.y)});
    }
}

void Renderer::draw(const World& world, const Camera& camera, const Button* focus) {
    describe(world, camera, focus, drawing_);
    draw(drawing_);
}

void Renderer::draw(const Look& look) {
    for (const LookPiece& piece : look) std::visit([this](const auto& p) { paint(p); }, piece);
}

std::uint64_t Renderer::digest(const World& world, const Camera& camera, const Button* focus) {
    describe(world, camera, focus, looking_);
    if (looking_ != seen_) {
        seen_.swap(looking_);
        ++seen_number_;
    }
    return seen_number_;
}

}  // namespace sortie
