// ScreenFrame: the view's place on the screen, and the lenses the world is drawn through.
#include "sdl/screen_frame.h"

#include <algorithm>

#include "shell/view.h"

namespace sortie {

ScreenFrame screen_frame(int width, int height) {
    ScreenFrame f;
    const double w = std::max(1, width), h = std::max(1, height);
    f.scale = std::max(0.05, std::min(w / kViewSize.x, h / kViewSize.y));
    f.canvas = {w / f.scale, h / f.scale};
    f.view_origin = (f.canvas - kViewSize) * 0.5;
    f.hud_bottom = kHudBandHeight;
    return f;
}

Lens menu_lens(const ScreenFrame& frame, const Camera& camera) {
    // The view's centre is the canvas's: the view lands where it always did, the room round it
    // shows the world that lies there.
    return {camera.view, camera.shown_zoom, frame.canvas * 0.5};
}

Lens flight_lens(const ScreenFrame& frame, const Camera& camera, double threat_top, double leftmost) {
    const Area shown = camera.shown_area();
    // The sky the camera's view holds far above the aircraft, where nothing can reach it soon,
    // may go under the band; the aircraft and what can hit it may not.
    const double top = threat_top;
    // As big as the camera's zoom allows, and small enough that the world from `top` to the
    // view's foot fits below the band (the width always fits: the canvas is at least the
    // view's width, and the zoom only shrinks).
    const double room = frame.canvas.y - frame.hud_bottom;
    double zoom = std::min(camera.shown_zoom, room / (shown.max.y - top));
    if (leftmost < shown.max.x) zoom = std::min(zoom, frame.canvas.x / (shown.max.x - leftmost));
    // The view's bottom-right corner at the canvas's: spawned objects still enter from beyond
    // the right edge, the ground stays at the foot, and the more there is, the more sky.
    const Vec2 half = frame.canvas * 0.5;
    return {shown.max - half * (1 / zoom), zoom, half};
}

}  // namespace sortie
