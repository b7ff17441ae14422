// Variants: other shapes of aircraft box and flak, flown in copies of the assets whose prefab
// data differs only in those numbers, to show what the shipped shape buys.
#pragma once

#include <string>
#include <vector>

#include "engine/prefab_library.h"
#include "undodgeable.h"

namespace sortie {

// The shapes compared with the shipped one: the one before, and the steps between.
std::vector<FlakShape> flak_variants(const PrefabLibrary& shipped);

// Copies the assets in `from` to the folder `to` with `shape` written into its prefab data.
void variant_assets(const std::string& from, const FlakShape& shape, const std::string& to);

}  // namespace sortie
