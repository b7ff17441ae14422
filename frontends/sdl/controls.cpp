// Controls: hit-testing in world coordinates through the camera, and the focus ring's order.
#include "sdl/controls.h"

#include <algorithm>
#include <cmath>

namespace sortie {
namespace {
// Turns SDL events from mouse, touch, keyboard and game controllers into inputs queued on the
// game. `handle` sorts the events: pointers go through `pointer_down` and `pointer_up`, while keys
// and pad buttons tap, go back, or move and press the focus. Pointer and focus both choose from
// `buttons_shown`, so a button that is hidden or belongs to another screen can be neither hit nor
// focused. The mouse is tracked as one more finger, under the id -1, in the same `held_` map as
// the touches.
constexpr SDL_FingerID kMouse = -1;
}  // namespace

Controls::~Controls() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

bool Controls::flying() const { return game_.main.screen_shown() == Screen::None; }

std::vector<Button*> Controls::buttons_shown() const {
    const int screen = static_cast<int>(game_.main.screen_shown());
    std::vector<Button*> out;
    for (Button* b : game_.main.controls) {
        if (b->screen == screen && b->visible_in_tree()) out.push_back(b);
    }
    // Reading order: rows top to bottom, then left to right.
    std::stable_sort(out.begin(), out.end(), [](const Button* a, const Button* b) {
        const Vec2 pa = a->global_position(), pb = b->global_position();
        if (std::abs(pa.y - pb.y) > 30) return pa.y < pb.y;
        return pa.x < pb.x;
    });
    return out;
}

Button* Controls::button_at(Vec2 logical) const {
    const Camera& camera = *game_.main.bomber->camera;
    // The centre of the view shows `camera.view`, and distances from it are divided by the zoom:
    // at zoom 2, a point 100 to the right of centre lies 50 to the right in the world.
    const Vec2 world = camera.view + (logical - kViewSize * 0.5) * (1 / camera.shown_zoom);
    Button* hit = nullptr;
    for (Button* b : buttons_shown()) {
        const Vec2 d = world - b->global_position();
        // The edges count as inside. Where buttons overlap the higher layer wins, and on equal
        // layers the later one in reading order.
        if (std::abs(d.x) <= b->size.x / 2 && std::abs(d.y) <= b->size.y / 2 && (!hit || b->layer >= hit->layer)) hit = b;
    }
    return hit;
}

void Controls::press(const std::string& control) { game_.queue(Input{Input::Kind::Press, control}); }

void Controls::pointer_down(Vec2 logical, SDL_FingerID finger) {
    show_focus_ = false;
    // In flight the tap counts on the way down and nothing is held, so the matching release finds
    // no entry and does nothing.
    if (flying()) {
        game_.queue(Input{Input::Kind::Tap, ""});
        return;
    }
    if (Button* b = button_at(logical)) {
        b->held = true;
        held_[finger] = b;
    }
}

void Controls::pointer_up(Vec2 logical, SDL_FingerID finger) {
    auto it = held_.find(finger);
    if (it == held_.end()) return;
    Button* b = it->second;
    held_.erase(it);
    b->held = false;
    // A press counts where it is let go, as on any phone: sliding off cancels it.
    if (button_at(logical) == b) press(b->control);
}

// Focus is kept as a control name, not a pointer, so it lapses by itself when no button shown has
// that name.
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
    // With the ring hidden or its button gone, any step lands on the first button.
    if (it != shown.end() && show_focus_) {
        const long n = static_cast<long>(shown.size());
        // The remainder of a negative step is negative in C++, so n is added before the last one:
        // with 3 buttons, -1 from index 0 gives (0 - 1 + 3) % 3 = 2, the last button.
        index = ((it - shown.begin()) + step % n + n) % n;
    }
    focus_ = shown[static_cast<std::size_t>(index)]->control;
    show_focus_ = true;
}

void Controls::press_focus() {
    // With no ring showing, the first press only brings it up; the next one presses the button it
    // marks.
    if (const Button* b = focus()) press(b->control);
    else move_focus(0);
}

bool Controls::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse clicks, as the hint set at start-up asks; without this
        // test one touch would act twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        pointer_down({static_cast<double>(e.button.x), static_cast<double>(e.button.y)}, kMouse);
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        pointer_up({static_cast<double>(e.button.x), static_cast<double>(e.button.y)}, kMouse);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
        // With a logical size set, SDL's renderer has already made finger places fractions of the
        // letterboxed view, not of the window: mapping them through the window again put every
        // touch off by the letterbox bars.
        const Vec2 at{e.tfinger.x * kViewSize.x, e.tfinger.y * kViewSize.y};
        if (e.type == SDL_FINGERDOWN) pointer_down(at, e.tfinger.fingerId);
        else pointer_up(at, e.tfinger.fingerId);
        return true;
    }
    case SDL_KEYDOWN: {
        // SDL repeats a key that is held down, and a held Space would otherwise queue tap after
        // tap.
        if (e.key.repeat) return false;
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_SPACE || key == SDLK_UP) {
            game_.queue(Input{Input::Kind::Tap, ""});
        } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
            press_focus();
        } else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
            press("back");
        } else if (key == SDLK_TAB) {
            move_focus((e.key.keysym.mod & KMOD_SHIFT) ? -1 : 1);
        } else if (key == SDLK_RIGHT || key == SDLK_DOWN) {
            move_focus(1);
        } else if (key == SDLK_LEFT) {
            move_focus(-1);
        } else {
            return false;
        }
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // In this event `which` is a device index, as SDL_GameControllerOpen expects. The pad
        // stays open until the destructor closes it.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
        return false;
    case SDL_CONTROLLERBUTTONDOWN:
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
            if (flying()) game_.queue(Input{Input::Kind::Tap, ""});
            else press_focus();
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            press_focus();
            return true;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            press("back");
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            move_focus(1);
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            move_focus(-1);
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

}  // namespace sortie
