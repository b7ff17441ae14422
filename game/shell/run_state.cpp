// Main2D's own part in the runs: the missions' checkpoints and the ad roll, kept in memory only.
#include "ads/ad_manager.h"
#include "shell/main2d.h"

namespace sortie {

// The checkpoints are the game's named fields, one per mission.
static_assert(kMissionCount == 16, "a mission added or taken away needs its checkpoint field");

int& Main2D::checkpoint(int mission) {
    int* all[kMissionCount] = {&templlcone,    &templlctwo,    &templlcthree,  &templlcfour,     &templlcfive,    &templlcsix,
                               &templlcseven,  &templlceight,  &templlcnine,   &templlcten,      &templlceleven,  &templlctwelve,
                               &templlcthirteen, &templlcfourteen, &templlcfifteen, &templlcsixteen};
    return *all[mission - 1];
}

void Main2D::ad_roll(AdDraw draw) {
    const bool calls = startflag == 4;
    if (calls) ad_manager->showInterstitial();  // shows one only if one is loaded; the roll goes on alike
    if (calls || draw == AdDraw::Always) startflag = static_cast<int>(world.random.uniform(0, 5));
}

}  // namespace sortie
