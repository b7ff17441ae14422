// NodeLook: each kind of node turned into the pieces it is drawn as.
#include "sdl/node_look.h"

#include <algorithm>
#include <cmath>

#include "shell/view.h"

namespace sortie {
namespace {

constexpr Color kOutline{26, 28, 34, 255};

// One frame of `sprite`'s `anim`, `time` seconds in; nothing when the library has no such frame.
void append_frame(const SpriteLibrary& sprites, const std::string& sprite, const std::string& anim, double time, Vec2 centre,
                  Color modulate, double scale, Look& look, bool flip = false, int clip_left = 0, int clip_top = 0) {
    // An unknown sprite or animation adds no piece and raises no error.
    const SpriteDef* def = sprites.find(sprite);
    if (!def) return;
    auto a = def->animations.find(anim);
    if (a == def->animations.end()) return;
    // The piece points at the file name inside the library's definition instead of copying it, so
    // the library must outlive the list.
    look.push_back(PicturePiece{&a->second.frames[a->second.frame_at(time)], def->size, scale, centre, modulate, flip, clip_left, clip_top});
}

void append_words(const std::string& text, int size, Color color, int wrap, Align align, Vec2 at, bool middle, Look& look,
                  int fit = 0) {
    // A single space counts as no words, like an empty text.
    if (text.empty() || text == " ") return;
    look.push_back(WordsPiece{text, size, color, wrap, align, at, middle, fit});
}

void append_fill(float x, float y, float w, float h, Color color, Look& look) { look.push_back(FillPiece{x, y, w, h, color}); }

void append_sprite(const Sprite& s, Vec2 at, double scale, const SpriteLibrary& sprites, const Lens& lens, int clip_top, Look& look) {
    // A hugely negative clip_left means the sprite has no clip line; -1 then falls through to a
    // clip of 0. Otherwise the world x is put on the screen: 50, seen from 100 at zoom 2 with half
    // a width of 360, lands at 260.
    const double left = s.clip_left < -1e299 ? -1 : lens.to_screen({s.clip_left, 0}).x;
    // The line is at or past the screen's right edge, so all of the sprite that could show is
    // hidden.
    if (left >= 2 * lens.half.x) return;
    // Rounded up so that no part of a pixel left of the line shows: 120.2 becomes 121.
    const int clip_left = left > 0 ? static_cast<int>(std::ceil(left)) : 0;
    // The offset grows with the view's scale only, the picture with the sprite's own as well: at
    // view scale 2 and own scale 1.5, an offset of 10 moves it 20 pixels and the picture is drawn
    // at 3.
    append_frame(sprites, s.sprite, s.anim, s.anim_time, at + s.offset * scale, s.modulate, scale * s.scale, look, s.flip_x, clip_left, clip_top);
}

// Pieces go in from back to front: face, icon, badge, caption. `is_switch` must be true only for a
// real Switch, since the cast below relies on it.
void append_button(const Button& b, bool is_switch, Vec2 at, double view_scale, const SpriteLibrary& sprites, Look& look) {
    const double scale = view_scale * b.scale;
    const auto alpha = static_cast<std::uint8_t>(std::lround(255 * std::clamp(b.alpha, 0.0, 1.0)));
    const Color mod{255, 255, 255, alpha};
    const std::string& anim = is_switch ? (static_cast<const Switch&>(b).on ? "on" : "off") : (b.held ? "pressed" : "normal");
    append_frame(sprites, b.sprite, anim, 0, at, mod, scale, look);
    // The face sits a little above the canvas centre and sinks when pressed.
    const Vec2 face = at + Vec2{0, b.held ? 0.0 : -4.0 * scale};
    // With both, the icon moves to the left end and the caption a little right of the middle;
    // either one alone stands centred. On a face 300 wide at scale 1, the icon's centre is 94 left
    // of the middle.
    const bool both = !b.icon.empty() && !b.caption.empty();
    if (!b.icon.empty()) append_frame(sprites, b.icon, "normal", 0, face + Vec2{both ? (-b.size.x / 2 + 56 * b.scale) * view_scale : 0, 0}, mod, scale, look);
    if (!b.badge.empty()) {
        // On the corner, standing a little out of the face, at full strength: a locked
        // button's badge reads as clearly as its dimming.
        const Vec2 corner = Vec2{b.size.x / 2 - 14 * b.scale, -b.size.y / 2 + 10 * b.scale} * view_scale;
        append_frame(sprites, b.badge, "normal", 0, face + corner, Color{}, scale, look);
    }
    // The button's opacity replaces the caption colour's own, so the words fade with the face.
    const Color ink{b.caption_color.r, b.caption_color.g, b.caption_color.b, alpha};
    // A caption keeps clear of the face's rim and of its icon: a longer word (another language's)
    // is drawn smaller rather than over them.
    const double room = b.size.x - (both ? 140 : 40) * b.scale;
    append_words(b.caption, b.caption_size, ink, 0, Align::Centre, face + Vec2{both ? 24.0 * scale : 0.0, 0}, true, look,
                 static_cast<int>(room * view_scale));
}

void append_bar(const ProgressBar& p, Vec2 at, double scale, Look& look) {
    const Vec2 size = p.size * scale;
    const float x = static_cast<float>(at.x - size.x / 2), y = static_cast<float>(at.y - size.y / 2);
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    // A max of zero or less shows an empty bar instead of dividing by it, and the clamp keeps the
    // filling inside the track: 30 of 40 fills 0.75, or 150 of 200 pixels.
    const double share = p.max > 0 ? std::clamp(p.value / p.max, 0.0, 1.0) : 0.0;
    // Each fill covers part of the one before, so the order matters: rim, track, filling, then a
    // light strip over the filling's top third. The rim is 3 pixels at any scale.
    append_fill(x - 3, y - 3, w + 6, h + 6, kOutline, look);
    append_fill(x, y, w, h, {74, 82, 90, 255}, look);
    append_fill(x, y, static_cast<float>(w * share), h, {91, 107, 47, 255}, look);
    append_fill(x, y, static_cast<float>(w * share), h / 3, {194, 178, 128, 255}, look);
}

}  // namespace

// `at` is the centre of what is drawn, except for a label, where it is the top of the text. Only
// the node itself is turned into pieces, and kind() must match its real type because the casts are
// unchecked.
void append_node_look(const Node& node, Vec2 at, double scale, const SpriteLibrary& sprites, const Lens& lens, int clip_top,
                      Look& look) {
    switch (node.kind()) {
    case NodeKind::Sprite:
        append_sprite(static_cast<const Sprite&>(node), at, scale, sprites, lens, clip_top, look);
        break;
    case NodeKind::Rect: {
        const auto& r = static_cast<const Rect&>(node);
        const Vec2 size = r.size * scale;
        append_fill(static_cast<float>(at.x - size.x / 2), static_cast<float>(at.y - size.y / 2), static_cast<float>(size.x),
                    static_cast<float>(size.y), r.color, look);
        break;
    }
    case NodeKind::Label: {
        const auto& l = static_cast<const Label&>(node);
        // `scale` is not applied to a label: its font size, wrap and fit widths are used as they
        // are.
        append_words(l.text, l.size, l.color, l.wrap_width, l.align, at, false, look, l.fit_width);
        break;
    }
    case NodeKind::Button:
    case NodeKind::Switch:
        append_button(static_cast<const Button&>(node), node.kind() == NodeKind::Switch, at, scale, sprites, look);
        break;
    case NodeKind::ProgressBar:
        append_bar(static_cast<const ProgressBar&>(node), at, scale, look);
        break;
    // Other kinds have no look of their own and add nothing.
    default:
        break;
    }
}

}  // namespace sortie
