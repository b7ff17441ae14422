// Renderer: the draw list, SVG rasterising and outlined text.
#include "sdl/renderer.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/console.h"
#include "shell/flight_view.h"
#include "shell/screens.h"
#include "shell/view.h"

namespace sortie {
namespace {

constexpr Color kOutline{26, 28, 34, 255};
constexpr Color kFocus{255, 211, 90, 255};
constexpr Color kWarning{214, 58, 38, 255};
// The sky the widest view needs above its top when the aircraft is at the ceiling (world px):
// the camera's view reaches y 296 there, the pictures that can hit the aircraft y 246.
constexpr double kCeilingExtra = 60;
constexpr Color kBandShade{26, 28, 34, 96};
constexpr double kBurstMargin = 12;   // world px kept left of a burst drawn big
// A lens zoom this little above the prepared one is drawn at the prepared one: a shade more
// of the world, and pictures copied as they were rasterised.
constexpr double kZoomSnap = 1.05;
constexpr double kZoomNearOne = 0.999;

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
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    outmost_zoom_ = zoom;
    frame_up_zoom(frame_);
}

void Renderer::frame_up_zoom(const ScreenFrame& frame) {
    // The widest view at the ceiling, on this screen: the view's height and the sky the
    // aircraft needs above the view's top there, below the band.
    const double room = frame.canvas.y - frame.hud_bottom;
    const double zoom = outmost_zoom_ == 1 ? 1 : std::min(outmost_zoom_, room / (kViewSize.y / outmost_zoom_ + kCeilingExtra));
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
    ++pictures_made_;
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
    if (!texture) tell_console("cannot draw " + path + ": " + SDL_GetError());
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
#ifdef __GLIBC__
    // The C library keeps freed blocks of this size for the next ones rather than giving them
    // back: the logo's frames are a quarter of the game's memory and never come back.
    malloc_trim(0);
#endif
}

bool Renderer::warm_up(const std::vector<std::string>& sprites, int count, bool flight) {
    // An idle menu asks again on every pass: once a list is all ready, the answer is remembered
    // until pictures are dropped, instead of looking every frame up again.
    if (all_warm_for_ == &sprites) return false;
    for (const std::string& name : sprites) {
        const SpriteDef* def = sprites_.find(name);
        if (!def || retired_.count(name)) continue;
        for (const auto& [anim, a] : def->animations) {
            for (const std::string& frame : a.frames) {
                const bool full = pictures_.count(frame) > 0;
                const bool zoomed = !flight || prepared_zoom_ == 1 || zoomed_pictures_.count(frame) > 0;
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

void Renderer::make_pictures(const Look& look) {
    for (const LookPiece& piece : look) {
        if (const auto* p = std::get_if<PicturePiece>(&piece)) picture(*p->file, p->size, p->scale);
    }
}

// ---- drawing ---------------------------------------------------------------------------------

void Renderer::paint(const SkyPiece& sky) {
    // Runs of output rows that share a colour, filled as rectangles of whole output pixels:
    // far cheaper for a software renderer than copying a full-screen picture, and at any window
    // size and pixel ratio the runs meet exactly, with no row left unpainted or painted twice.
    // A renderer that fills rectangles as triangles anyway is handed them all in one batch.
    SDL_RenderSetScale(sdl_, 1, 1);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    sky_vertices_.clear();
    sky_indices_.clear();
    int run_start = 0;
    Color run = sky_at(sky.top);
    for (int row = 1; row <= out_h_; ++row) {
        const Color c = row < out_h_ ? sky_at(sky.top + row * sky.per_row) : Color{0, 0, 0, 0};
        if (row < out_h_ && c == run) continue;
        if (software_) {
            SDL_SetRenderDrawColor(sdl_, run.r, run.g, run.b, 255);
            const SDL_Rect band{0, run_start, out_w_, row - run_start};
            SDL_RenderFillRect(sdl_, &band);
        } else {
            const SDL_Color colour{run.r, run.g, run.b, 255};
            const auto left = 0.0f, right = static_cast<float>(out_w_);
            const auto top = static_cast<float>(run_start), bottom = static_cast<float>(row);
            const int first = static_cast<int>(sky_vertices_.size());
            for (const SDL_FPoint corner : {SDL_FPoint{left, top}, SDL_FPoint{right, top}, SDL_FPoint{right, bottom}, SDL_FPoint{left, bottom}}) {
                sky_vertices_.push_back(SDL_Vertex{corner, colour, SDL_FPoint{0, 0}});
            }
            for (const int corner : {0, 1, 2, 0, 2, 3}) sky_indices_.push_back(first + corner);
        }
        run_start = row;
        run = c;
    }
    if (!sky_vertices_.empty()) {
        SDL_RenderGeometry(sdl_, nullptr, sky_vertices_.data(), static_cast<int>(sky_vertices_.size()), sky_indices_.data(),
                           static_cast<int>(sky_indices_.size()));
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    const auto scale = static_cast<float>(scale_);
    SDL_RenderSetScale(sdl_, scale, scale);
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
    const bool clipped = p.clip_left > 0 || p.clip_top > 0;
    if (clipped) {
        // Far past the screen's right and bottom edges: SDL rounds a scaled clip rectangle's size
        // down, which would cut the last row or column.
        const SDL_Rect keep{p.clip_left, p.clip_top, 1 << 20, 1 << 20};
        SDL_RenderSetClipRect(sdl_, &keep);
    }
    // The plain copy unless mirrored: the software renderer's flipping path is far slower.
    if (p.flip) SDL_RenderCopyExF(sdl_, t, nullptr, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
    else SDL_RenderCopyF(sdl_, t, nullptr, &dst);
    if (clipped) SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::paint(const FillPiece& f) {
    SDL_SetRenderDrawColor(sdl_, f.color.r, f.color.g, f.color.b, f.color.a);
    const SDL_FRect r{f.x, f.y, f.w, f.h};
    SDL_RenderFillRectF(sdl_, &r);
}

void Renderer::paint(const WordsPiece& w) {
    const double shrink = w.fit > 0 ? text_.fitting_shrink(w.text, w.size, w.fit) : 1;
    Vec2 top = w.at;
    if (w.middle) top = top + Vec2{0, -text_.measure(w.text, w.size, w.wrap).y * shrink / 2.0};
    text_.draw(w.text, w.size, w.color, w.wrap, w.align, top, shrink);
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
        return frame_.canvas * 2;
    }
}

// The screen's margins for what keeps its size: clear of the edges, and below the HUD band.
constexpr double kKeepSide = 16, kKeepBelowBand = 8;
constexpr Vec2 kAircraftHalf{66, 33};  // half the aircraft's picture, in world pixels
constexpr double kWordsAir = 10;       // between the aircraft's picture and words it carries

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
    const double keep_top = frame_.hud_bottom + kKeepBelowBand;
    if (min.y < keep_top && anchor.parent) {
        const double below = 2 * (lens_.to_screen(anchor.parent->global_position()).y - at.y);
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
    Vec2 shift = flip + Vec2{fit(min.x, max.x, kKeepSide, frame_.canvas.x - kKeepSide), fit(min.y, max.y, keep_top, frame_.canvas.y - kKeepSide)};
    // Words the aircraft carries never cover it: kept so within the screen that they would,
    // they stand wholly above it, or below it when there is no room above.
    const Node* aircraft = camera_ ? camera_->parent : nullptr;
    if (aircraft && anchor.parent == aircraft) {
        const Vec2 plane = lens_.to_screen(aircraft->global_position());
        const Vec2 half = Vec2{kAircraftHalf.x * lens_.zoom, kAircraftHalf.y * lens_.zoom} + Vec2{kWordsAir, kWordsAir};
        const Vec2 lo = min + Vec2{shift.x, shift.y - flip.y}, hi = lo + size;
        if (lo.x < plane.x + half.x && hi.x > plane.x - half.x && lo.y < plane.y + half.y && hi.y > plane.y - half.y) {
            const double above = plane.y - half.y - size.y;
            shift.y += (above >= keep_top ? above : plane.y + half.y) - lo.y;
        }
    }
    return shift;
}

Renderer::Placement Renderer::place(const Node& node, const Camera& camera) {
    // The outermost node above (or at) this one that keeps its size sets where the rest goes;
    // so does the camera for the gauges it carries. Words always keep their size.
    const Node* anchor = nullptr;
    for (const Node* n = &node; n; n = n->parent) {
        if (n->keeps_size || n->kind() == NodeKind::Camera) anchor = n;
    }
    if (!anchor && node.kind() == NodeKind::Label) anchor = &node;
    if (!anchor) return {lens_.to_screen(node.global_position()), lens_.zoom, true};
    const Vec2 offset = node.global_position() - anchor->global_position();
    // The gauges stand where the camera's view puts them, moved with the view onto the screen.
    if (anchor->kind() == NodeKind::Camera) return {frame_.from_view(camera.to_screen(anchor->global_position()) + offset), 1, false};
    // What keeps its size is placed as the game placed it in the camera's view, beside the
    // aircraft: moved with the aircraft's picture onto the screen.
    const Vec2 at = anchor->keeps_size ? camera.to_screen(anchor->global_position()) + kept_shift_ : lens_.to_screen(anchor->global_position());
    Vec2 shift;
    if (anchor->keeps_size) {
        auto it = kept_.find(anchor);
        if (it == kept_.end()) it = kept_.emplace(anchor, keep_on_screen(*anchor, at)).first;
        shift = it->second;
    }
    return {at + shift + offset, 1, false};
}

void Renderer::frame_up(const Camera& camera, double leftmost) {
    SDL_GetRendererOutputSize(sdl_, &out_w_, &out_h_);
    const ScreenFrame frame = screen_frame(out_w_, out_h_);
    if (frame.scale != frame_.scale || frame.canvas != frame_.canvas) {
        set_scale(frame.scale);
        frame_up_zoom(frame);
    }
    frame_ = frame;
    // The flight zone lies right of the menus: the aircraft stands there during a flight and
    // its closing sequences.
    const Node* aircraft = camera.parent;
    flight_ = aircraft && aircraft->global_position().x >= kFlightZoneLeft;
    if (!flight_) {
        lens_ = menu_lens(frame_, camera);
        kept_shift_ = frame_.view_origin;
        return;
    }
    lens_ = flight_lens(frame_, camera, aircraft->global_position().y - flight_view_threat_reach(), leftmost);
    if (lens_.zoom > prepared_zoom_ && lens_.zoom < prepared_zoom_ * kZoomSnap) {
        lens_ = Lens{lens_.view + lens_.half * (1 / lens_.zoom - 1 / prepared_zoom_), prepared_zoom_, lens_.half};
    }
    // The view easing back in comes to rest only slowly: within a hair of its own size it is
    // drawn at it (a part of a pixel away), so that its pictures are copied rather than scaled.
    if (lens_.zoom < 1 && lens_.zoom > kZoomNearOne) {
        lens_ = Lens{lens_.view + lens_.half * (1 / lens_.zoom - 1), 1, lens_.half};
    }
    kept_shift_ = lens_.to_screen(aircraft->global_position()) - camera.to_screen(aircraft->global_position());
    // A jolt shakes the world's picture, and the words and cards beside the aircraft with it;
    // the gauges stand still.
    if (!reduced_motion_ && camera.jolt != Vec2{}) {
        lens_.view = lens_.view - camera.jolt * (1 / lens_.zoom);
        kept_shift_ += camera.jolt;
    }
}

void Renderer::describe_ground(const World& world, Look& look) {
    auto seen = [&](const Body& tile) -> std::optional<SeenTile> {
        for (const Node* child : tile.children) {
            if (child->kind() != NodeKind::Sprite) continue;
            const auto& sp = static_cast<const Sprite&>(*child);
            const SpriteDef* def = sprites_.find(sp.sprite);
            if (!def) return std::nullopt;
            // A tile comes every second: as far apart as a second's scroll, and overlapping.
            const double speed = std::abs(tile.velocity.x);
            const double spacing = speed >= 60 && speed < def->size.x - 2 ? speed : def->size.x - 20;
            return SeenTile{&sp.sprite, sp.anim, sp.anim_time, tile.global_position() + sp.offset, spacing};
        }
        return std::nullopt;
    };
    // The tiles now in the world, left to right (a flight begun soon after another may still
    // have the last one's tiles, a gap before its own).
    tiles_.clear();
    for (const Node* n : world.root().children) {
        if (n->kind() != NodeKind::Body || std::find(tile_prefabs_.begin(), tile_prefabs_.end(), n->name) == tile_prefabs_.end()) continue;
        if (std::optional<SeenTile> tile = seen(static_cast<const Body&>(*n))) tiles_.push_back(*tile);
    }
    std::sort(tiles_.begin(), tiles_.end(), [](const SeenTile& a, const SeenTile& b) { return a.at.x < b.at.x; });
    // No tile is left: the last one seen carries the strip where it stood, itself included.
    const bool none_left = tiles_.empty();
    if (none_left && last_tile_) tiles_.push_back(*last_tile_);
    if (tiles_.empty()) return;
    const int clip_top = static_cast<int>(std::ceil(frame_.hud_bottom));
    if (none_left) append_frame_piece(tiles_.front(), tiles_.front().at, clip_top, look);
    last_tile_ = tiles_.back();
    const double view_left = lens_.to_world({0, 0}).x, view_right = lens_.to_world(frame_.canvas).x;
    auto half_of = [&](const SeenTile& tile) {
        const SpriteDef* def = sprites_.find(*tile.sprite);
        return def ? def->size.x / 2 : 0.0;
    };
    const SeenTile& first = tiles_.front();
    for (double x = first.at.x - first.spacing; x + half_of(first) > view_left; x -= first.spacing) append_frame_piece(first, {x, first.at.y}, clip_top, look);
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const SeenTile& tile = tiles_[i];
        const double until = i + 1 < tiles_.size() ? tiles_[i + 1].at.x - tile.spacing / 2 : view_right + half_of(tile);
        for (double x = tile.at.x + tile.spacing; x < until && x - half_of(tile) < view_right; x += tile.spacing) {
            append_frame_piece(tile, {x, tile.at.y}, clip_top, look);
        }
    }
}

void Renderer::append_frame_piece(const SeenTile& tile, Vec2 world_at, int clip_top, Look& look) {
    const SpriteDef* def = sprites_.find(*tile.sprite);
    if (!def) return;
    auto a = def->animations.find(tile.anim);
    if (a == def->animations.end()) return;
    look.push_back(PicturePiece{&a->second.frames[a->second.frame_at(tile.anim_time)], def->size, lens_.zoom,
                                lens_.to_screen(world_at), Color{}, false, 0, clip_top});
}

void Renderer::describe(const World& world, const Camera& camera, const Button* focus, Look& look) {
    look.clear();
    camera_ = &camera;
    kept_.clear();
    items_.clear();
    // A picture drawn bigger than its size (a burst) is kept whole in the picture.
    double leftmost = 1e300;
    world.visit([&](const Node& n) {
        if (n.kind() == NodeKind::Plain || n.kind() == NodeKind::Body || n.kind() == NodeKind::Camera ||
            n.kind() == NodeKind::Audio || !n.visible_in_tree()) {
            return;
        }
        items_.push_back({n.layer, &n});
        if (n.kind() == NodeKind::Sprite && static_cast<const Sprite&>(n).scale > 1) {
            const auto& sp = static_cast<const Sprite&>(n);
            if (const SpriteDef* def = sprites_.find(sp.sprite)) {
                leftmost = std::min(leftmost, sp.global_position().x + sp.offset.x - def->size.x / 2 * sp.scale - kBurstMargin);
            }
        }
    });
    frame_up(camera, leftmost);
    // The sky paints every pixel of the screen, so no earlier frame can show through it, and no
    // bars are left beside the view: the world goes on there.
    look.push_back(SkyPiece{lens_.to_world({0, 0}).y, 1 / (lens_.zoom * scale_)});
    if (flight_) describe_ground(world, look);

    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.layer < b.layer; });
    // In a flight the world's pictures stay below the HUD band: the band is the gauges' own.
    const int clip_top = flight_ ? static_cast<int>(std::ceil(frame_.hud_bottom)) : 0;
    bool band_drawn = !flight_;
    for (const Item& item : items_) {
        // A rectangle the size of the view is a backdrop (the pause card's dimming, the logo's):
        // it covers the whole screen.
        if (item.node->kind() == NodeKind::Rect && static_cast<const Rect*>(item.node)->size == kViewSize) {
            const auto* r = static_cast<const Rect*>(item.node);
            look.push_back(FillPiece{0, 0, static_cast<float>(frame_.canvas.x) + 1, static_cast<float>(frame_.canvas.y) + 1, r->color});
            continue;
        }
        const Placement p = place(*item.node, camera);
        if (!p.world && !band_drawn) {
            // The band's own backdrop, over the world and under the gauges: a shade over the
            // sky, with a dark line at its foot.
            band_drawn = true;
            const auto w = static_cast<float>(frame_.canvas.x) + 1, h = static_cast<float>(frame_.hud_bottom);
            look.push_back(FillPiece{0, 0, w, h, kBandShade});
            look.push_back(FillPiece{0, h - 3, w, 3, kOutline});
        }
        // Whatever stands wholly outside the screen is not drawn (nor rasterised, the first time).
        const Vec2 half = extent_of(*item.node) * (0.5 * p.scale);
        Vec2 at = p.at;
        if (item.node->kind() == NodeKind::Sprite) at += static_cast<const Sprite*>(item.node)->offset * p.scale;
        if (at.x + half.x < 0 || at.x - half.x > frame_.canvas.x || at.y + half.y < 0 || at.y - half.y > frame_.canvas.y) continue;
        const std::size_t first_piece = look.size();
        append_node_look(*item.node, p.at, p.scale, sprites_, lens_, p.world ? clip_top : 0, look);
        // The world's flat rectangles (a gun's tracer) stop at the band's foot too.
        if (p.world && clip_top > 0) {
            for (std::size_t i = first_piece; i < look.size(); ++i) {
                auto* fill = std::get_if<FillPiece>(&look[i]);
                if (!fill || fill->y >= clip_top) continue;
                fill->h = std::max(0.0f, fill->h - (static_cast<float>(clip_top) - fill->y));
                fill->y = static_cast<float>(clip_top);
            }
        }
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
    const auto scale = static_cast<float>(scale_);
    SDL_RenderSetScale(sdl_, scale, scale);
    for (const LookPiece& piece : look) std::visit([this](const auto& p) { paint(p); }, piece);
    text_.forget_unused();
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
