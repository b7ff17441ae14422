// Renderer: draws the world through the camera with SDL_Renderer — the dawn sky, then every
// visible node back to front by layer. Pictures are rasterised from SVG at the window's real
// pixel scale, so they stay crisp at any size.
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

    // Rasterises up to `count` pictures of `sprites` not yet drawn, so that a sprite's first
    // appearance in a flight costs nothing; false once they are all ready.
    bool warm_up(const std::vector<std::string>& sprites, int count);

    // Frees the pictures of a sprite that will not be seen again, and leaves it out of warm_up.
    void retire(const std::string& sprite);

    // A digest of everything that draw() would show: equal digests mean an identical frame,
    // which the front end then does not redraw.
    std::uint64_t digest(const World& world, const Camera& camera, const Button* focus) const;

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
    void draw_sky(const Camera& camera);
    // Whether the window shows bars beside the view, where nothing but a clear paints.
    bool has_bars() const;
    void draw_node(const Node& node, Vec2 at, double scale);
    void draw_sprite_frame(const std::string& sprite, const std::string& anim, double time, Vec2 at, Color mod,
                           bool flip = false, Vec2 offset = {}, double scale = 1);
    void draw_text(const std::string& s, int size, Color color, int wrap, Align align, Vec2 top);
    void draw_focus(const Button& button, Vec2 at);

    SDL_Renderer* sdl_;
    const SpriteLibrary& sprites_;
    std::string sprites_dir_;
    std::string font_path_;
    double scale_ = 1;
    const Camera* camera_ = nullptr;   // the camera of the frame being drawn
    std::map<const Node*, Vec2> kept_;  // this frame's shifts of what keeps its size

    double prepared_zoom_ = 1;
    std::map<std::string, SDL_Texture*> pictures_;          // at full size
    std::map<std::string, SDL_Texture*> zoomed_pictures_;   // at the prepared zoom
    TextPainter text_;
    std::set<std::string> retired_;
    const std::vector<std::string>* all_warm_for_ = nullptr;  // the list warm_up last found all ready
};

}  // namespace sortie
