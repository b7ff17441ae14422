// The flight's framing. The view's bottom stays on the ground line and its right edge where
// spawned objects are made, just beyond them; only the zoom changes with the aircraft's height.
//
// The numbers, against a 720 x 1280 view:
// - the bottom, y 2465, shows the ground's surface (y 2420) with the targets on it and every
//   burst (bombs explode from y 2380);
// - the right edge, x 780, is the left edge of the widest object made at x 1000 (a 440 px
//   cloud), so everything enters from beyond it;
// - the zoom never goes below 0.59, where the 132 px bomber is still 42 CSS px long on a phone
//   390 CSS px wide; that is enough to keep the aircraft in view at its highest (y 328);
// - above that the zoom leaves the aircraft some 330 px of sky overhead, until near y 1500 and
//   below the view is at full size;
// - while a bomb falls, the view reaches left to where it bursts.
#include "shell/flight_view.h"

#include <algorithm>

#include "shell/view.h"

namespace sortie {
namespace {

constexpr double kGroundInView = 2465;   // the world line at the bottom of the view
constexpr double kRightEdge = 780;        // the world x at the right edge of the view
constexpr double kOutmostZoom = 0.59;     // the farthest the view pulls back
constexpr double kHeadroom = 330;         // sky wanted above the aircraft, in world pixels
constexpr double kCloseInRate = 0.6;      // zoom per second, when the view closes in
// The aircraft's picture stands 33 px above its centre; a shell's 96 px picture whose 24 px core
// grazes the aircraft's box (7 px above its centre) stands 7 + 12 + 48 = 67 px above it.
constexpr double kThreatReach = 80;

}  // namespace

double flight_view_right() { return kRightEdge; }
double flight_view_outmost_zoom() { return kOutmostZoom; }
double flight_view_threat_reach() { return kThreatReach; }

void frame_flight_view(Camera& camera, Vec2 aircraft, double leftmost, double dt) {
    double zoom = std::clamp(kViewSize.y / (kGroundInView - aircraft.y + kHeadroom), kOutmostZoom, 1.0);
    if (leftmost < kRightEdge) zoom = std::clamp(kViewSize.x / (kRightEdge - leftmost), kOutmostZoom, zoom);
    if (zoom > camera.zoom) zoom = std::min(zoom, camera.zoom + kCloseInRate * dt);
    const Vec2 half = kViewSize * (0.5 / zoom);
    camera.zoom = zoom;
    camera.offset = Vec2{kRightEdge - half.x, kGroundInView - half.y} - aircraft;
}

void frame_menu_view(Camera& camera) {
    camera.zoom = 1;
    camera.offset = kCameraOffset;
}

}  // namespace sortie
