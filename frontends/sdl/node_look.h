// NodeLook: what a frame is drawn from, as a list of pieces — each node's pictures, fills and
// words already placed on the screen, and the frame's own sky and focus ring. The
// renderer draws a frame only from this list, and decides whether a frame needs drawing at all
// by comparing it with the last one: a change to anything drawn is a change to the list, and
// the pieces compare every field they have, so nothing can be drawn yet go unnoticed.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/sprite_library.h"
#include "engine/widgets.h"

namespace sortie {

// How the world is seen on the screen: the world point at the centre, the zoom, and half the
// screen's size in logical pixels. The game's camera gives it on the menus; a flight is framed
// anew for the screen's own shape (screen_frame.h).
struct Lens {
    Vec2 view;        // the world point at the centre of the screen
    double zoom = 1;  // screen pixels per world pixel
    Vec2 half;        // half the screen, in logical pixels
    Vec2 to_screen(Vec2 world) const { return (world - view) * zoom + half; }
    Vec2 to_world(Vec2 screen) const { return (screen - half) * (1 / zoom) + view; }
};

// The dawn sky over the whole screen, by the world height each output row shows.
struct SkyPiece {
    double top = 0;      // world height at the screen's top row
    double per_row = 1;  // world pixels an output row spans
    friend bool operator==(const SkyPiece&, const SkyPiece&) = default;
};

// One frame of a sprite's animation.
struct PicturePiece {
    const std::string* file = nullptr;  // the frame's picture, as the sprite library holds its name
    Vec2 size;                          // the sprite's logical size, which the picture is rasterised for
    double scale = 1;                   // drawn at this scale: 1, or the camera's zoom
    Vec2 centre;                        // on the screen
    Color modulate;                     // colour multiplier with opacity
    bool flip = false;                  // mirrored left to right
    int clip_left = 0;                  // nothing left of this screen x shows; 0: nothing is hidden
    int clip_top = 0;                   // nothing above this screen y shows (the HUD band's foot); 0: nothing is hidden
    friend bool operator==(const PicturePiece&, const PicturePiece&) = default;
};

// A flat rectangle of the screen.
struct FillPiece {
    float x = 0, y = 0, w = 0, h = 0;
    Color color;
    friend bool operator==(const FillPiece&, const FillPiece&) = default;
};

// Outlined words. Held by value: the list outlives the frame, and a label's text may change.
struct WordsPiece {
    std::string text;
    int size = 32;                // font size in logical pixels
    Color color;
    int wrap = 0;                 // wrap at this width; 0: one line
    Align align = Align::Centre;  // how the lines stand at `at.x`
    Vec2 at;                      // on the screen: the top of the text, or its middle
    bool middle = false;          // `at.y` is the middle of the text (a caption on a face)
    int fit = 0;                  // one line no wider than this, the size made smaller if need be; 0: any width
    friend bool operator==(const WordsPiece&, const WordsPiece&) = default;
};

// The focus ring, drawn just outside a control's rectangle.
struct RingPiece {
    float x = 0, y = 0, w = 0, h = 0;  // the control's rectangle on the screen
    bool warning = false;              // red, around what hit the aircraft, not gold for the focus
    friend bool operator==(const RingPiece&, const RingPiece&) = default;
};

using LookPiece = std::variant<SkyPiece, PicturePiece, FillPiece, WordsPiece, RingPiece>;
using Look = std::vector<LookPiece>;

// Appends the pieces `node` is drawn as, standing at `at` on the screen and drawn at `scale`
// (the camera's zoom, or 1 for what keeps its size). `lens` places a sprite's clip line; a
// picture of the world is kept below `clip_top` (the HUD band's foot in a flight; 0: anywhere).
void append_node_look(const Node& node, Vec2 at, double scale, const SpriteLibrary& sprites, const Lens& lens, int clip_top,
                      Look& look);

}  // namespace sortie
