// Where things are in the one world: the menu screens are places in it (the camera follows the
// aircraft, so putting the aircraft at a screen's place shows that screen), flights start at
// their own place, and the view is a portrait phone screen.
#pragma once

#include "engine/vec2.h"

namespace sortie {

inline constexpr Vec2 kTitlePlace{-2000, 1500};
inline constexpr Vec2 kMainMenuPlace{-890, 1500};
inline constexpr Vec2 kMissionSelectPlace{-440, 570};
inline constexpr Vec2 kFlightStartPlace{240, 500};

// The logical view, a portrait phone screen; windows of any size letterbox it.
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
