// Renderer: draws the world through the camera with SDL_Renderer — the dawn sky, then every
// visible node back to front by layer. A frame is first described as a list of pieces
// (node_look.h): that list is all that is painted, and all that tells whether anything changed.
// Pictures are rasterised from SVG at the window's real pixel scale, so they stay crisp at any size.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/sprite_library.h"
#include "engine/world.h"
#include "sdl/node_look.h"
#include "sdl/text_painter.h"

namespace sortie {

// The sky's colour at a world height: deep dawn blue high up, pale near the horizon.
Color sky_at(double world_y);

class Renderer {
public:
    Renderer(SDL_Renderer* sdl, const SpriteLibrary& sprites, std::string sprites_dir, std::string font_path);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Output pixels per logical pixel; a change drops the cached pictures and text.
    void set_scale(double scale);

    // A camera zoom the view often holds (a flight's widest view). Pictures are rasterised once
    // for it as well, so that at that zoom they are copied as they are, the renderer's fast path;
    // at any other zoom the full-size pictures are scaled as they are copied.
    void prepare_zoom(double zoom);

    // Draws one frame as seen by `camera`; `focus` (or nullptr) gets a focus ring.
    void draw(const World& world, const Camera& camera, const Button* focus);
    // Draws a frame described before (a crash's replay).
    void draw(const Look& look);
    // The pieces of the frame draw() drew last.
    const Look& drawn() const { return drawing_; }

    // Rasterises up to `count` pictures of `sprites` not yet drawn, so that a sprite's first
    // appearance in a flight costs nothing; false once they are all ready.
    bool warm_up(const std::vector<std::string>& sprites, int count);

    // Frees the pictures of a sprite that will not be seen again, and leaves it out of warm_up.
    void retire(const std::string& sprite);

    // A number for the frame draw() would show: it changes whenever anything drawn changes, so
    // an equal number means an identical frame, which the front end then does not redraw. It is
    // the frame's own list of pieces, compared with the one seen before.
    std::uint64_t digest(const World& world, const Camera& camera, const Button* focus);

private:
    // The picture of `file` rasterised for `zoom`: 1, or the prepared zoom.
    SDL_Texture* picture(const std::string& file, Vec2 size, double zoom = 1);
    void clear_caches();

    Vec2 extent_of(const Node& node) const;   // the size a node covers when drawn, or more
    // Where a node is drawn on the screen, and at what scale (the zoom, or 1 for what keeps its size).
    struct Placement {
        Vec2 at;
        double scale = 1;
    };
    Placement place(const Node& node, const Camera& camera);
    Vec2 keep_on_screen(const Node& anchor, Vec2 at);   // the shift that keeps it within the screen
    // Whether the window shows bars beside the view, where nothing but a clear paints.
    bool has_bars() const;
    // Replaces `look` with the pieces of the frame `camera` shows, back to front.
    void describe(const World& world, const Camera& camera, const Button* focus, Look& look);
    void paint(const ClearPiece& clear);
    void paint(const SkyPiece& sky);
    void paint(const PicturePiece& picture);
    void paint(const FillPiece& fill);
    void paint(const WordsPiece& words);
    void paint(const RingPiece& ring);

    SDL_Renderer* sdl_;
    const SpriteLibrary& sprites_;
    std::string sprites_dir_;
    std::string font_path_;
    double scale_ = 1;
    const Camera* camera_ = nullptr;   // the camera of the frame being described
    std::map<const Node*, Vec2> kept_;  // this frame's shifts of what keeps its size
    struct Item {
        int layer;
        const Node* node;
    };
    std::vector<Item> items_;           // the frame's nodes in drawing order (kept for its room)
    Look drawing_;                      // the frame draw() is drawing
    Look seen_;                         // the frame digest() last saw, and its number
    std::uint64_t seen_number_ = 0;
    Look looking_;                      // the frame digest() is describing

    double prepared_zoom_ = 1;
    std::map<std::string, SDL_Texture*> pictures_;          // at full size
    std::map<std::string, SDL_Texture*> zoomed_pictures_;   // at the prepared zoom
    TextPainter text_;
    std::set<std::string> retired_;
    const std::vector<std::string>* all_warm_for_ = nullptr;  // the list warm_up last found all ready
};

}  // namespace sortie
