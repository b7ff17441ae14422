// ScreenFrame: how the game's 720 x 1280 view sits on a screen of any shape. The view keeps its
// place at the middle of the screen, scaled to fit whole (so a touch on a menu lands where it
// always did), and the room left over shows more of the world instead of bars. The HUD has a
// band of its own across the screen's top; a flight is framed so that the world below the band
// takes in the aircraft and the sky above it as high as anything that can hit it reaches, the
// ground and the right edge where the camera has them.
#pragma once

#include "engine/widgets.h"
#include "sdl/node_look.h"

namespace sortie {

struct ScreenFrame {
    double scale = 1;          // output pixels per logical pixel
    Vec2 canvas;               // the whole screen, in logical pixels: the view, and more one way
    Vec2 view_origin;          // where the view's top-left corner stands on the canvas
    double hud_bottom = 0;     // the HUD band: the canvas's rows above this line

    // The HUD band's rectangle on the canvas, in logical pixels.
    Area hud_band() const { return {{0, 0}, {canvas.x, hud_bottom}}; }
    // Where a point of the view (in its logical pixels) stands on the canvas: the view's top rows
    // (the HUD's) keep to the canvas's top, the rest to the view's place at the middle.
    Vec2 from_view(Vec2 at) const {
        return {at.x + view_origin.x, at.y < hud_bottom ? at.y : at.y + view_origin.y};
    }
};

// The frame of an output `width` x `height` pixels.
ScreenFrame screen_frame(int width, int height);

// How the world is seen on the canvas. On a menu: the camera's view at the middle. In a flight:
// the camera's zoom where the world from `threat_top` (a world y) down to the view's foot fits
// below the HUD band, less where it does not, and less again to reach left to `leftmost` (a
// world x: a burst drawn bigger than its size); the right edge and the ground line kept where
// the camera has them.
Lens menu_lens(const ScreenFrame& frame, const Camera& camera);
Lens flight_lens(const ScreenFrame& frame, const Camera& camera, double threat_top, double leftmost = 1e300);

}  // namespace sortie
