// Controls: hit-testing in world coordinates through the camera, and the focus ring's order.
#include "shell/controls.h"

#include <algorithm>
#include <cmath>

#include "shell/game.h"

namespace sortie {

bool Controls::flying() const { return game_.main.screen_shown() == Screen::None; }

std::vector<Button*> Controls::buttons_shown() const {
    std::vector<Button*> out = game_.main.controls_shown();
    // Reading order: rows top to bottom, then left to right.
    std::stable_sort(out.begin(), out.end(), [](const Button* a, const Button* b) {
        const Vec2 pa = a->global_position(), pb = b->global_position();
        if (std::abs(pa.y - pb.y) > 30) return pa.y < pb.y;
        return pa.x < pb.x;
    });
    return out;
}

Button* Controls::button_at(Vec2 in_view) const {
    const Camera& camera = *game_.main.bomber->camera;
    const Vec2 world = camera.view + (in_view - kViewSize * 0.5) * (1 / camera.shown_zoom);
    Button* hit = nullptr;
    for (Button* b : buttons_shown()) {
        const Vec2 d = world - b->global_position();
        if (std::abs(d.x) <= b->size.x / 2 && std::abs(d.y) <= b->size.y / 2 && (!hit || b->layer >= hit->layer)) hit = b;
    }
    return hit;
}

void Controls::tap() { game_.queue(Input{Input::Kind::Tap, ""}); }

void Controls::press(const std::string& control) { game_.queue(Input{Input::Kind::Press, control}); }

void Controls::pointer_down(Vec2 in_view, std::int64_t pointer) {
    show_focus_ = false;
    if (flying()) {
        tap();
        return;
    }
    if (Button* b = button_at(in_view)) {
        b->held = true;
        held_[pointer] = b;
    }
}

void Controls::pointer_up(Vec2 in_view, std::int64_t pointer) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    Button* b = it->second;
    held_.erase(it);
    b->held = false;
    // A press counts where it is let go, as on any phone: sliding off cancels it.
    if (button_at(in_view) == b) press(b->control);
}

const Button* Controls::focus() const {
    if (!show_focus_) return nullptr;
    for (Button* b : buttons_shown()) {
        if (b->control == focus_) return b;
    }
    return nullptr;
}

void Controls::move_focus(int step) {
    const auto shown = buttons_shown();
    if (shown.empty()) return;
    auto it = std::find_if(shown.begin(), shown.end(), [&](const Button* b) { return b->control == focus_; });
    long index = 0;
    if (it != shown.end() && show_focus_) {
        const long n = static_cast<long>(shown.size());
        index = ((it - shown.begin()) + step % n + n) % n;
    }
    focus_ = shown[static_cast<std::size_t>(index)]->control;
    show_focus_ = true;
}

void Controls::press_focus() {
    if (const Button* b = focus()) press(b->control);
    else move_focus(0);
}

void Controls::handle(const InputEvent& event) {
    std::visit([this](const auto& e) { handle(e); }, event);
}

void Controls::handle(const PointerEvent& e) {
    if (e.action == PointerEvent::Action::Down) pointer_down(e.at, e.pointer);
    else pointer_up(e.at, e.pointer);
}

void Controls::handle(const KeyEvent& e) {
    switch (e.key) {
    case Key::Space:
    case Key::Up: tap(); break;
    case Key::Enter: press_focus(); break;
    case Key::Escape:
    case Key::Back: press("back"); break;
    case Key::Tab: move_focus(e.shift ? -1 : 1); break;
    case Key::Right:
    case Key::Down: move_focus(1); break;
    case Key::Left: move_focus(-1); break;
    }
}

void Controls::handle(const PadButtonEvent& e) {
    switch (e.button) {
    case PadButton::A:
        if (flying()) tap();
        else press_focus();
        break;
    case PadButton::Start: press_focus(); break;
    case PadButton::B:
    case PadButton::Back: press("back"); break;
    case PadButton::Right:
    case PadButton::Down: move_focus(1); break;
    case PadButton::Left:
    case PadButton::Up: move_focus(-1); break;
    }
}

}  // namespace sortie
