// The scene's visual and audible nodes: sprites, labels, buttons, switches, the progress bar,
// the camera and audio players. Game code writes their state; back ends read it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/node.h"

namespace sortie {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color, Color) = default;
};

// A picture from the sprite library playing one of its named animations.
class Sprite : public Node {
public:
    NodeKind kind() const override { return NodeKind::Sprite; }
    std::string sprite;        // name in the sprite library
    std::string anim;          // animation now playing
    double anim_time = 0;      // seconds since `anim` started
    Color modulate;            // colour multiplier with opacity
    bool flip_x = false;       // mirror horizontally
    double clip_left = -1e300; // nothing left of this world x is drawn
    Vec2 offset;               // where the picture is drawn from the position, at the node's scale
    double scale = 1;          // the picture drawn this many times its size (drawing only)

    // Plays `animation`; playing the one already playing changes nothing, at the cost of an
    // inline compare: the aircraft and the bombs ask for theirs every tick.
    void play(std::string_view animation) {
        if (animation != anim) start(animation);
    }

private:
    void start(std::string_view animation);
};

// A flat coloured rectangle centred on its position: backdrops and fades.
class Rect : public Node {
public:
    NodeKind kind() const override { return NodeKind::Rect; }
    Vec2 size;
    Color color{0, 0, 0, 255};
};

enum class Align { Left, Centre, Right };

// One line (or a wrapped paragraph) of text. Its position is the top of the text, at the left
// edge, the centre or the right edge as `align` says.
class Label : public Node {
public:
    NodeKind kind() const override { return NodeKind::Label; }
    std::string text = " ";    // " " is an empty label; the game never sets ""
    int size = 32;             // font size in logical pixels
    Align align = Align::Centre;
    Color color;               // text colour; the outline is always dark
    int wrap_width = 0;        // wrap at this width in pixels; 0: one line
    int fit_width = 0;         // one line drawn smaller rather than wider than this; 0: any width

    void set_text(std::string_view value);
};

// A push button. Its owner decides when it can be pressed.
class Button : public Node {
public:
    NodeKind kind() const override { return NodeKind::Button; }
    std::string control;       // the control's name in input events ("start", "mission:3")
    std::string sprite;        // look: a sprite with "normal" and "pressed" animations
    std::string icon;          // optional sprite drawn on the face
    std::string caption;       // optional text drawn on the face
    std::string badge;         // optional sprite drawn on the top-right corner
    int caption_size = 36;
    Color caption_color{244, 241, 222, 255};  // the caption's ink, at the button's opacity
    Vec2 size;                 // hit area, centred on the position
    double scale = 1;          // its pictures' size against their sprites' (a finer grid's tiles)
    double alpha = 1;          // opacity of the colour multiplier (white)
    bool held = false;         // shown pressed while a finger or the mouse holds it

    void set_modulate(double opacity);
};

// An on/off switch that shows a state; pressing it toggles what it shows.
class Switch : public Button {
public:
    NodeKind kind() const override { return NodeKind::Switch; }
    bool on = false;           // the state shown

    void set_shown(bool state);
};

class ProgressBar : public Node {
public:
    NodeKind kind() const override { return NodeKind::ProgressBar; }
    double max = 100;
    double value = 0;
    Vec2 size{400, 28};

    void set_shown(bool shown);
    void set_max(double m);
    void set_value(double v);

private:
    void record() const;
};

// The corners of a rectangle of the world.
struct Area {
    Vec2 min, max;
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The view: centred on its parent's position plus `offset`, kept above `limit_bottom`, gliding
// there when smoothing is on, and zoomed: at `zoom` 0.5 it shows twice the world's width and
// height, everything drawn at half its size. Children of the camera ride with the place the
// view goes to and keep their own size, so they stay put on screen (the flight's gauges).
class Camera : public Node {
public:
    NodeKind kind() const override { return NodeKind::Camera; }
    bool smoothing = true;
    double smoothing_speed = 4;   // per second: the share of the way covered, scaled by time
    Vec2 offset;                  // from the parent to the centre of the view
    double limit_bottom = 1e9;    // the view never shows below this world y
    Vec2 half_view;               // half the size of the screen, in screen pixels
    double zoom = 1;              // screen pixels per world pixel the view goes to
    Vec2 view;                    // centre of what is shown, in world pixels
    double shown_zoom = 1;        // the zoom shown, gliding to `zoom` as `view` glides
    Vec2 jolt;                    // the world's picture shaken by this, in screen pixels (drawing only)

    // The world rectangle the view shows now.
    Area shown_area() const;
    // Where a world point appears on the screen, in screen pixels from its top-left corner.
    Vec2 to_screen(Vec2 world) const { return (world - view) * shown_zoom + half_view; }

    void set_smoothing(bool on);
    // Moves the view one tick towards where it should be.
    void follow(double dt);
    // Puts the view where it should be at once.
    void snap();

private:
    void place();   // sets `position` from the offset and the limit
};

// A sound player. A muted player keeps playing at -80 dB: volume never stops a sound.
class AudioPlayer : public Node {
public:
    NodeKind kind() const override { return NodeKind::Audio; }
    std::string sound;         // name of the sound asset
    bool loop = false;
    double volume_db = 0;
    bool playing = false;      // started and neither stopped nor known to have ended

    void play(double from = 0);
    void stop();
    void set_volume(double db);
};

}  // namespace sortie
