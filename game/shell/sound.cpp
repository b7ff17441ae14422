// The two sound switches, the layered music and the up sound.
#include "shell/main2d.h"

namespace sortie {
namespace {
constexpr double kMuted = -80;
constexpr double kUpOn = -8;
constexpr double kEffectsOn = -5;
constexpr double kFlakOn = -9;   // under the engine: a beat to count, not a blast
constexpr double kMusicOn = -1;
}  // namespace

void Main2D::on_game_sound_switch(bool on) {
    gamesound = on ? 1 : 0;
    save_game(llc, score, musicsound, gamesound);
    bomber->up_sound->set_volume(on ? kUpOn : kMuted);
    for (AudioPlayer* p : {bomber->cruise_sound, bomber->wind_sound, bomber->crash_sound,
                           bombs[0]->explosion, bombs[1]->explosion}) {
        p->set_volume(on ? kEffectsOn : kMuted);
    }
    picture.flak_sound->set_volume(on ? kFlakOn : kMuted);
}

void Main2D::on_music_switch(bool on) {
    musicsound = on ? 1 : 0;
    save_game(llc, score, musicsound, gamesound);
    for (AudioPlayer* track : bomber->music) track->set_volume(on ? kMusicOn : kMuted);
}

void Main2D::background_music(int /*start*/) {
    // Track 1 always; track 2 when the draw is 2; track 3 when the draw, as it then stands, is 3.
    auto draw = [this] { return static_cast<int>(world.random.uniform(0, 3.5)); };
    bomber->music[0]->play();
    int d = draw();
    if (d == 2) {
        bomber->music[1]->play();
        d = draw();
    }
    if (d == 3) bomber->music[2]->play();
}

Task Main2D::playupsound() {
    co_await owned_by(routines);
    bomber->up_sound->play();
    co_await wait(0.1);
    bomber->up_sound->stop();
}

}  // namespace sortie
