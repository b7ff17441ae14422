// Renderer: draws the world through the camera with SDL_Renderer — the dawn sky, then every
// visible node back to front by layer. A frame is first described as a list of pieces
// (node_look.h): that list is all that is painted, and all that tells whether anything changed.
// Pictures are rasterised from SVG at the window's real pixel scale, so they stay crisp at any size.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/sprite_library.h"
#include "engine/world.h"
#include "sdl/node_look.h"
#include "sdl/screen_frame.h"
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

    // The camera's zoom in a flight's widest view. Pictures are rasterised once for the zoom
    // the screen shows that view at as well (a little less on a screen with no room to spare
    // above the view), so that there they are copied as they are, the renderer's fast path; at
    // any other zoom the full-size pictures are scaled as they are copied.
    void prepare_zoom(double zoom);

    // The prefabs of the terrain tiles: where none has arrived yet, or none is left, the ground
    // strip is drawn on from the nearest one.
    void set_tiles(std::vector<std::string> prefabs) { tile_prefabs_ = std::move(prefabs); }

    // With reduced motion the camera's jolts (a burst's, a crash's) do not shake the picture.
    void set_reduced_motion(bool reduced) { reduced_motion_ = reduced; }

    // How the game's view sits on the screen it last described (its HUD band included).
    const ScreenFrame& frame() const { return frame_; }
    // How it last showed the world.
    const Lens& lens() const { return lens_; }
    // The pieces of the frame digest() last saw, and the size of words drawn there.
    const Look& last_seen() const { return seen_; }
    Vec2 words_size(const WordsPiece& words) { return text_.measure(words.text, words.size, words.wrap); }

    // Draws one frame as seen by `camera`; `focus` (or nullptr) gets a focus ring.
    void draw(const World& world, const Camera& camera, const Button* focus);
    // Draws a frame described before: the one digest() last saw, or a crash's replay.
    void draw(const Look& look);
    // The pieces of the frame draw() drew last.
    const Look& drawn() const { return drawing_; }

    // Rasterises the pictures of up to `count` frames of `sprites` not yet drawn, so that a
    // sprite's first appearance costs nothing; false once they are all ready. `flight` readies
    // them for the flight's widest view as well (the menus are seen at full size only). A
    // picture drawn before its turn is made there and then.
    bool warm_up(const std::vector<std::string>& sprites, int count, bool flight = true);

    // Rasterises the pictures `look` shows that are not made yet, and draws nothing: a frame's
    // pictures made in a step before the one that draws it.
    void make_pictures(const Look& look);

    // Renders up to `count` letters of `text` not yet rendered at `size` in `color`, so that
    // words a flight shows later cost only their copies; false once they are all ready.
    bool warm_up_words(int size, Color color, const std::string& text, int count) { return text_.warm_up(text, size, color, count); }

    // How many pictures have been rasterised so far: a pass tells by it whether its frame made any.
    long pictures_made() const { return pictures_made_; }

    // Frees the pictures of a sprite that will not be seen again, or seldom, and leaves it out of
    // warm_up; should it be drawn again, its pictures are made again as they were.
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
        bool world = true;   // drawn as part of the world (not a gauge, nor words or cards kept on screen)
    };
    Placement place(const Node& node, const Camera& camera);
    Vec2 keep_on_screen(const Node& anchor, Vec2 at);   // the shift that keeps it within the screen
    // Takes the screen's shape and the lens the world is seen through for this frame.
    void frame_up(const Camera& camera, double leftmost);
    // The ground strip where no tile stands: copies of the nearest tile, scrolling with it.
    void describe_ground(const World& world, Look& look);
    // Replaces `look` with the pieces of the frame `camera` shows, back to front.
    void describe(const World& world, const Camera& camera, const Button* focus, Look& look);
    void paint(const SkyPiece& sky);
    void paint(const PicturePiece& picture);
    void paint(const FillPiece& fill);
    void paint(const WordsPiece& words);
    void paint(const RingPiece& ring);

    SDL_Renderer* sdl_;
    bool software_ = false;                 // SDL's software renderer, which fills rectangles as rectangles
    std::vector<SDL_Vertex> sky_vertices_;  // the sky's bands as triangles (kept for their room)
    std::vector<int> sky_indices_;
    const SpriteLibrary& sprites_;
    std::string sprites_dir_;
    std::string font_path_;
    double scale_ = 1;
    int out_w_ = 0, out_h_ = 0;         // the output's size in pixels
    ScreenFrame frame_;                 // the view's place on the screen
    Lens lens_;                         // how the frame being described shows the world
    bool flight_ = false;               // it frames a flight
    Vec2 kept_shift_;                   // from the camera's view to the screen, at the aircraft
    bool reduced_motion_ = false;
    std::vector<std::string> tile_prefabs_;
    struct SeenTile {
        const std::string* sprite = nullptr;   // the tile's sprite, as the sprite library holds it
        std::string anim;
        double anim_time = 0;
        Vec2 at;                                 // where it stood in the world
        double spacing = 0;                      // how far apart the tiles come
    };
    std::optional<SeenTile> last_tile_;  // the rightmost tile the ground strip was last drawn from
    std::vector<SeenTile> tiles_;        // this frame's tiles, left to right (kept for its room)
    // A copy of `tile`'s picture standing at `world_at`, kept below `clip_top`.
    void append_frame_piece(const SeenTile& tile, Vec2 world_at, int clip_top, Look& look);
    // Readies the zoom the screen of `frame` shows the widest flight view at.
    void frame_up_zoom(const ScreenFrame& frame);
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

    double outmost_zoom_ = 1;           // the camera's zoom in a flight's widest view
    double prepared_zoom_ = 1;          // the zoom the screen shows that view at
    std::map<std::string, SDL_Texture*> pictures_;          // at full size
    std::map<std::string, SDL_Texture*> zoomed_pictures_;   // at the prepared zoom
    TextPainter text_;
    std::set<std::string> retired_;
    long pictures_made_ = 0;
    const std::vector<std::string>* all_warm_for_ = nullptr;  // the list warm_up last found all ready
};

}  // namespace sortie
