// The menu screens the shell can show; each is a place in the world (flight/world_places.h).
#pragma once

#include "flight/world_places.h"

namespace sortie {

enum class Screen { None, Title, MainMenu, MissionSelect };

}  // namespace sortie
