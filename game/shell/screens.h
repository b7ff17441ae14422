// The menu screens the shell can show. Each is a place in the world: the camera follows the
// aircraft, so putting the aircraft at a screen's place shows that screen.
#pragma once

#include "engine/vec2.h"

namespace sortie {

enum class Screen { None, Title, MainMenu, MissionSelect };

inline constexpr Vec2 kTitlePlace{-2000, 1500};
inline constexpr Vec2 kMainMenuPlace{-890, 1500};
inline constexpr Vec2 kMissionSelectPlace{-440, 570};

}  // namespace sortie
