// Controls: hit-testing in world coordinates through the camera, and the focus ring's order.
#include "shell/controls.h"

#include <algorithm>
#include <cmath>

#include "shell/game.h"

namespace sortie {

bool Controls::flying() const { return game_.main.screen_shown() == Screen::None && !on_card(); }

bool Controls::on_card() const { return game_.main.screens.pause_offered; }

std::vector<Button*> Controls::buttons_shown() const {
    std::vector<Button*> out = game_.main.screens.controls_shown();
    // Reading order: rows top to bottom, then left to right.
    std::stable_sort(out.begin(), out.end(), [](const Button* a, const Button* b) {
        const Vec2 pa = a->global_position(), pb = b->global_position();
        if (std::abs(pa.y - pb.y) > 30) return pa.y < pb.y;
        return pa.x < pb.x;
    });
    return out;
}

Button* Controls::button_at(Vec2 in_view) const {
    Button* hit = nullptr;
    for (Button* b : buttons_shown()) {
        const Vec2 d = in_view - game_.main.screens.place_in_view(*b);
        const Vec2 size = game_.main.screens.size_in_view(*b);
        if (std::abs(d.x) <= size.x / 2 && std::abs(d.y) <= size.y / 2 && (!hit || b->layer >= hit->layer)) hit = b;
    }
    return hit;
}

void Controls::tap() { game_.queue(Input{Input::Kind::Tap, ""}); }

void Controls::press(const std::string& control) { game_.queue(Input{Input::Kind::Press, control}); }

void Controls::pointer_down(Vec2 in_view, std::int64_t pointer) {
    show_focus_ = false;
    // The pause button in a flight and the pause card's controls are pressed as the menus'
    // are; anywhere else in a flight, or on the card, a finger is the tap control.
    if (Button* b = button_at(in_view)) {
        b->held = true;
        held_[pointer] = b;
        return;
    }
    if (flying() || on_card()) tap();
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
    if (!show_focus_ || flying()) return nullptr;
    for (Button* b : buttons_shown()) {
        if (b->control == focus_) return b;
    }
    return nullptr;
}

void Controls::move_focus(int step) {
    // In a flight the pause button has keys of its own: no ring goes over the flight.
    if (flying()) return;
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
    if (flying()) return;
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

void Controls::focus_on(const std::string& control) {
    focus_ = control;
    show_focus_ = true;
}

void Controls::pause_or_back() {
    if (on_card()) press("resume");
    else if (game_.main.screen_shown() == Screen::None) press("pause");
    else press("back");
}

void Controls::handle(const KeyEvent& e) {
    switch (e.key) {
    case Key::Space: tap(); break;
    case Key::Up:
        if (flying()) tap();
        else move_focus(-1);
        break;
    case Key::Enter: press_focus(); break;
    case Key::Escape:
    case Key::Back: pause_or_back(); break;
    case Key::P:
        if (on_card() || game_.main.screen_shown() == Screen::None) pause_or_back();
        break;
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
    case PadButton::Start:
        if (flying() || on_card()) pause_or_back();
        else press_focus();
        break;
    case PadButton::B:
    case PadButton::Back: pause_or_back(); break;
    case PadButton::Right:
    case PadButton::Down: move_focus(1); break;
    case PadButton::Left:
    case PadButton::Up: move_focus(-1); break;
    }
}

}  // namespace sortie
