// The flight's view: a camera that pulls back as the aircraft climbs, so that the ground, the
// targets on it and the bombs' bursts stay in view at every height the aircraft can reach.
#pragma once

#include "engine/widgets.h"

namespace sortie {

// Frames `camera` for a flight with the aircraft at `aircraft` (world pixels), showing at least
// as far left as `leftmost` (a falling bomb's burst). The view pulls back at once when it must
// and closes in gently over `dt` seconds.
void frame_flight_view(Camera& camera, Vec2 aircraft, double leftmost, double dt);
// The world x of the view's right edge in a flight.
double flight_view_right();
// The zoom of a flight's widest view, which it holds at most heights.
double flight_view_outmost_zoom();
// How far above the aircraft's centre (world pixels) the picture of anything that can touch it
// may reach: a shell whose core grazes the aircraft's box. A screen shows the world at least
// this far above the aircraft, below its HUD band.
double flight_view_threat_reach();
// Frames `camera` for a menu screen: the screen's place, at full size.
void frame_menu_view(Camera& camera);

}  // namespace sortie
