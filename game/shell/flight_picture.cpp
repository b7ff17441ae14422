// FlightPicture: the view's framing, the bombs' and guns' pictures, the shakes, the crash's note.
#include "shell/flight_picture.h"

#include <algorithm>
#include <cmath>

#include "shell/flight_view.h"
#include "shell/main2d.h"

namespace sortie {
namespace {

constexpr double kBurstJolt = 14;          // a burst's shake, screen pixels at first...
constexpr int kBurstJoltTicks = 18;        // ...dying away over 0.3 s
constexpr double kCrashJolt = 22;          // a crash's
constexpr int kCrashJoltTicks = 30;
constexpr int kCardAfterCrashTicks = 45;   // GAME OVER is drawn 0.75 s after the crash's card is up
constexpr double kGunFlashSeconds = 0.15;  // a gun's flash and tracer, after it fires
constexpr double kGroundLine = 2420;       // the ground's and the sea's surface, where the guns stand
constexpr double kBurstFoot = kGroundLine - kTuning.bombs.explode_height;  // from where a bomb bursts down to the ground line

}  // namespace

FlightPicture::FlightPicture(Main2D& main) : main_(main), shells_(main.services.spawn_table.shell()) {}

void FlightPicture::draw(double dt) {
    Bomber& bomber = *main_.bomber;
    // On a menu screen the aircraft stands behind the controls; it shows only away from them.
    const bool away_from_menus = main_.screen_shown() == Screen::None;
    bomber.sprite->visible = away_from_menus;
    // A narration line belongs to the flight: never drawn over a closing card, nor over a menu
    // (mission 3 keeps its last line after a crash, unseen until the next start clears it).
    bomber.instructions->visible = away_from_menus && !main_.cards.up();
    // The crash is seen whole, its fire and fall, before GAME OVER is drawn beside it.
    Node& gameover = *main_.cards.gameover_overlay;
    card_ticks_ = gameover.position.y != kTuning.hidden_y ? card_ticks_ + 1 : 0;
    gameover.visible = card_ticks_ == 0 || card_ticks_ > kCardAfterCrashTicks;
    draw_flak();
    frame_view(dt, away_from_menus);
    shake_view();
}

void FlightPicture::crashed() {
    note_crash_sight();
    jolt(kCrashJolt, kCrashJoltTicks);
}

void FlightPicture::note_crash_sight() {
    const Vec2 at = main_.bomber->global_position() + main_.bomber->box.centre;
    double nearest = 1e300;
    crash_sight.known = false;
    for (Node* n : main_.world.root().children) {
        if (n->kind() != NodeKind::Body || n == main_.bomber) continue;
        const auto& body = static_cast<const Body&>(*n);
        if ((body.layers & main_.bomber->mask) == 0 || body.box.half.x <= 0) continue;
        const Vec2 centre = body.global_position() + body.box.centre;
        // The gap between the two boxes, 0 when they touch.
        const double gap_x = std::max(0.0, std::abs(centre.x - at.x) - body.box.half.x - main_.bomber->box.half.x);
        const double gap_y = std::max(0.0, std::abs(centre.y - at.y) - body.box.half.y - main_.bomber->box.half.y);
        const double gap = gap_x + gap_y;
        if (gap >= nearest || gap > 40) continue;
        nearest = gap;
        crash_sight = {true, main_.world.scheduler.now(), centre, body.box.half, body.velocity};
    }
}

void FlightPicture::draw_flak() {
    std::size_t used = 0;
    for (const Node* n : main_.world.root().children) {
        if (!shells_ || n->kind() != NodeKind::Body || n->name != shells_->prefab) continue;
        const Sprite* shell = nullptr;
        for (const Node* child : n->children) {
            if (child->kind() == NodeKind::Sprite) shell = static_cast<const Sprite*>(child);
        }
        if (!shell || shell->anim_time > kGunFlashSeconds) continue;
        // The shell's first tick: its gun fires.
        if (shell->anim_time < kTickSeconds / 2) flak_sound->play();
        if (used == gun_flashes.size()) continue;
        const GunFlash& g = gun_flashes[used++];
        const Vec2 at = n->global_position();
        const double fade = 1 - shell->anim_time / kGunFlashSeconds;
        g.flash->position = {at.x, kGroundLine};
        g.flash->anim_time = 0;
        g.flash->modulate.a = static_cast<std::uint8_t>(255 * fade);
        g.flash->visible = true;
        g.tracer->position = {at.x, (kGroundLine + at.y) / 2};
        g.tracer->size = {5, std::max(0.0, kGroundLine - at.y)};
        g.tracer->color.a = static_cast<std::uint8_t>(150 * fade);
        g.tracer->visible = true;
    }
    for (; used < gun_flashes.size(); ++used) gun_flashes[used].flash->visible = gun_flashes[used].tracer->visible = false;
}

void FlightPicture::jolt(double size, int ticks) {
    ++jolts;
    shake_size_ = size;
    shake_length_ = shake_ticks_ = ticks;
}

void FlightPicture::shake_view() {
    Camera& camera = *main_.bomber->camera;
    if (shake_ticks_ <= 0) {
        camera.jolt = {};
        return;
    }
    // A few quick swings, each smaller than the last; counted from the shake's own ticks, so the
    // game's random numbers are left alone.
    const double left = static_cast<double>(shake_ticks_) / shake_length_;
    const double swing = shake_size_ * left * left;
    const int phase = shake_length_ - shake_ticks_;
    camera.jolt = {swing * std::sin(phase * 2.1), swing * std::cos(phase * 2.9)};
    --shake_ticks_;
}

void FlightPicture::draw_bombs() {
    for (std::size_t i = 0; i < main_.bombs.size(); ++i) {
        Bomb& bomb = *main_.bombs[i];
        Sprite& picture = *bomb.sprite;
        // An idle bomb waits where it stopped, out of the picture until its next release.
        if (!bomb.togbom) {
            picture.visible = false;
            picture.offset = {};
            continue;
        }
        picture.scale = 1;
        if (bomb.anim == "fall") {
            // From under the aircraft back to the line it falls on, as the ground scrolls by.
            const double drop = kTuning.bombs.explode_height - bomb.released_from;
            const double left = drop > 0 ? std::clamp((kTuning.bombs.explode_height - bomb.position.y) / drop, 0.0, 1.0) : 0.0;
            picture.offset = {(kFlightStartPlace.x - bomb.position.x) * left, 0};
            picture.visible = true;
            continue;
        }
        // The bomb itself falls on out of the world; its burst stays where it began, and what
        // it covers shows the damage.
        // Drawn bigger the farther the view has pulled back, so that it reads at any zoom, with
        // the weight of a shake; what it covers, at that size, shows the damage.
        picture.scale = burst_scale(main_.bomber->camera->shown_zoom);
        if (bomb.burst_at == 0) {
            bomb.burst_at = bomb.position.y;
            show_damage(bomb.position.x, kTuning.bombs.blast_half_width * picture.scale);
            jolt(kBurstJolt, kBurstJoltTicks);
        }
        // The picture grows about its foot, which stays on the line the bomb burst on.
        picture.offset = {0, bomb.burst_at - bomb.position.y - kBurstFoot * (picture.scale - 1)};
        picture.visible = picture.anim_time < kTuning.bombs.blast_seconds;
    }
}

void FlightPicture::show_damage(double blast_x, double half_width) {
    for (Node* n : main_.world.root().children) {
        if (n->kind() != NodeKind::Body || !is_bomb_target(main_.services.spawn_table, n->name) ||
            !blast_covers(static_cast<Body&>(*n), blast_x, half_width)) {
            continue;
        }
        for (Node* child : n->children) {
            if (child->kind() == NodeKind::Sprite) static_cast<Sprite*>(child)->play("damaged");
        }
    }
}

void FlightPicture::frame_view(double dt, bool menus_away) {
    // The flight zone lies right of the menus; the aircraft stands there during a flight and
    // its closing sequences.
    const Vec2 aircraft = main_.bomber->global_position();
    if (aircraft.x >= kFlightZoneLeft) {
        // A falling bomb's burst is kept in view.
        const bool bomb_in_play = main_.bombs[0]->sprite->visible || main_.bombs[1]->sprite->visible;
        const double leftmost = bomb_in_play ? kTuning.bombs.fall_x - kTuning.bombs.blast_half_width - 20 : flight_view_right();
        frame_flight_view(*main_.bomber->camera, aircraft, leftmost, dt);
    } else {
        frame_menu_view(*main_.bomber->camera);
    }
    if (menus_away != in_flight_view_) show_menus(!menus_away);
}

void FlightPicture::show_menus(bool shown) {
    const bool menus_away = !shown;
    in_flight_view_ = menus_away;
    main_.screens.menus->visible = shown;
    lay_out_gauges(menus_away);
    // What flies past is drawn across the whole flight view, but never over a menu.
    for (Node* n : main_.world.root().children) {
        if (n->kind() != NodeKind::Body || n == main_.bomber) continue;
        for (Node* child : n->children) {
            if (child->kind() == NodeKind::Sprite) static_cast<Sprite*>(child)->clip_left = menus_away ? -1e300 : kFlightZoneLeft;
        }
    }
    main_.spawns.clip_left = menus_away ? -1e300 : kFlightZoneLeft;
}

void FlightPicture::lay_out_gauges(bool flying) {
    Bomber& b = *main_.bomber;
    if (!flying) {
        // The main menu shows the survival high score under its title.
        b.highscore->position = {0, -430};
        b.highscore->size = 44;
        return;
    }
    // A flight's gauges stand in the HUD band, the top kHudBandHeight rows, in two rows: the
    // altitude and the progress bar (a survival run's wave where a mission has its bar) above,
    // a survival run's score and high score below. The band's right end, from x 620 of the
    // 720, is kept clear for the pause button.
    const double top = -kViewSize.y / 2;
    b.altlable->position = {-340, top + 14};
    b.levelbar->position = {50, top + 32};
    b.levelbar->size = {300, 24};
    b.levellabel->position = {60, top + 10};
    b.levellabel->size = 34;
    b.scorelabel->position = {-340, top + 58};
    b.scorelabel->size = 30;
    b.scorelabel->align = Align::Left;
    b.highscore->position = {60, top + 60};
    b.highscore->size = 28;
}

}  // namespace sortie
