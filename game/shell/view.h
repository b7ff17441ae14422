// The view: a portrait phone screen in logical pixels, and how it stands to the world. The
// camera looks at the aircraft from a fixed offset, so a flight's zone and the menus lie apart.
#pragma once

#include "engine/vec2.h"
#include "flight/world_places.h"

namespace sortie {

// The logical view, a portrait phone screen; windows of any shape show it whole, and more of
// the world round it.
inline constexpr Vec2 kViewSize{720, 1280};
// Where the camera looks relative to the aircraft: the aircraft flies a third of the way in
// from the left, so that what it meets comes into view early, and a little above the middle,
// since missiles come more from below than from above.
inline constexpr Vec2 kCameraOffset{120, 150};
// The left edge of what a flight shows; the menus lie beyond it.
inline constexpr double kFlightZoneLeft = kFlightStartPlace.x + kCameraOffset.x - kViewSize.x / 2;
// The HUD's own band: the top rows of the screen, in the view's logical pixels. The gauges stand
// in it, and a flight is framed so that the aircraft, and anything that can hit it, is drawn
// below it. Its top-right corner, 100 px square, is the pause button's.
inline constexpr double kHudBandHeight = 104;
// The lowest world line the view shows: the bottom of the ground and sea tiles.
inline constexpr double kViewBottomLimit = 2580;

}  // namespace sortie
