// Widgets: state changes that game code makes, each recorded in the trace and, for sound,
// handed to the audio back end.
#include "engine/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace sortie {

// Setters apply the new state before emitting a trace event. Nodes with an empty trace_name stay
// out of the trace, except that the progress bar and the camera's smoothing switch record without
// a name check. The camera's view moves separately and untraced: place() finds where the camera
// rests under its parent, and snap() or follow() then brings the view there.
void Node::move_to(Vec2 global) {
    set_global_position(global);
    if (!trace_name.empty() && world->trace.on()) {
        world->trace.emit("move", {{"node", trace_name}, {"x", global.x}, {"y", global.y}});
    }
}

void Sprite::start(std::string_view animation) {
    anim.assign(animation);
    anim_time = 0;
    if (!trace_name.empty() && world->trace.on()) {
        world->trace.emit("anim", {{"node", trace_name}, {"anim", anim}});
    }
}

void Label::set_text(std::string_view value) {
    if (value == text) return;
    text.assign(value);
    if (!trace_name.empty() && world->trace.on()) {
        // Names held in constants: a label that changes every tick hands over only their places.
        static constexpr TraceKey kLabel = "label", kText = "text";
        world->trace.emit_texts(kLabel, kLabel, trace_name, kText, text);
    }
}

void Button::set_modulate(double opacity) {
    alpha = opacity;
    if (!trace_name.empty() && world->trace.on()) {
        world->trace.emit("modulate", {{"control", trace_name}, {"alpha", alpha}});
    }
}

void Switch::set_shown(bool state) {
    on = state;
    if (!trace_name.empty() && world->trace.on()) {
        world->trace.emit("switch", {{"switch", trace_name}, {"on", on}});
    }
}

void ProgressBar::set_shown(bool shown) {
    if (shown == visible) return;
    visible = shown;
    record();
}

void ProgressBar::set_max(double m) {
    if (m == max) return;
    max = m;
    record();
}

void ProgressBar::set_value(double v) {
    if (v == value) return;
    value = v;
    record();
}

void ProgressBar::record() const {
    if (world->trace.on()) world->trace.emit("bar", {{"visible", visible}, {"max", max}, {"value", value}});
}

void Camera::set_smoothing(bool on) {
    smoothing = on;
    if (world->trace.on()) world->trace.emit("camera", {{"smoothing", smoothing}});
}

// half_view is in screen pixels, so dividing by the zoom gives world pixels: a half width of 640
// at zoom 0.5 reaches 1280 to each side.
Area Camera::shown_area() const {
    const Vec2 half = half_view * (1 / shown_zoom);
    return {view - half, view + half};
}

void Camera::place() {
    position = offset;
    // The lowest centre that keeps the bottom edge at the limit, using the zoom being approached:
    // limit 1000, half height 360 and zoom 0.5 give 280. With the parent at y 300 and no offset,
    // position.y becomes -20.
    const double lowest = limit_bottom - half_view.y / zoom;
    if (parent && parent->global_position().y + offset.y > lowest) position.y = lowest - parent->global_position().y;
}

void Camera::snap() {
    place();
    view = global_position();
    shown_zoom = zoom;
}

void Camera::follow(double dt) {
    place();
    const Vec2 target = global_position();
    if (!smoothing) {
        view = target;
        shown_zoom = zoom;
        return;
    }
    // Exponential glide: covers the same share of the way every tick, whatever the distance.
    const double share = std::min(1.0, smoothing_speed * dt);
    // With the share capped at 1, a long tick lands on the target instead of passing it: speed 4
    // over 0.5 s would otherwise cover twice the way.
    view = view + (target - view) * share;
    shown_zoom = shown_zoom + (zoom - shown_zoom) * share;
    // Gliding by shares only nears the target, so the last sliver is jumped, once both axes and
    // the zoom are close.
    if (std::abs(target.x - view.x) < 0.01 && std::abs(target.y - view.y) < 0.01 && std::abs(zoom - shown_zoom) < 1e-4) {
        view = target;
        shown_zoom = zoom;
    }
}

void AudioPlayer::play(double from) {
    playing = true;
    if (!trace_name.empty() && world->trace.on()) {
        world->trace.emit("audio", {{"player", trace_name}, {"action", "play"}, {"from", from}});
    }
    // Outside the trace check, so a player with no trace name still reaches the back end.
    if (world->audio) world->audio->play(*this, from);
}

void AudioPlayer::stop() {
    playing = false;
    if (!trace_name.empty() && world->trace.on()) {
        world->trace.emit("audio", {{"player", trace_name}, {"action", "stop"}});
    }
    if (world->audio) world->audio->stop(*this);
}

void AudioPlayer::set_volume(double db) {
    volume_db = db;
    if (!trace_name.empty() && world->trace.on()) world->trace.emit("volume", {{"player", trace_name}, {"db", db}});
    if (world->audio) world->audio->volume(*this);
}

}  // namespace sortie
