// Event translation: SDL's events to plain ones, in the view's logical pixels.
#include "sdl/event_translation.h"

#include "shell/game_view.h"

namespace sortie {
namespace {

// Goes by SDL's keycode, the symbol the keyboard layout gives, not the key's place. Both Enter
// keys become one `Key::Enter`; a key not listed gives nullopt, and `translate` then drops the
// event.
std::optional<Key> key_of(SDL_Keycode key) {
    switch (key) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_p: return Key::P;
    default: return std::nullopt;
    }
}

std::optional<PadButton> pad_button_of(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
    default: return std::nullopt;
    }
}

}  // namespace

// All four values must be in the same window units. `in_view` divides by `view_size`, so neither
// of its sides may be zero.
void EventTranslation::place_view(Vec2 window, Vec2 view_corner, Vec2 view_size, double band_rows) {
    window_ = window;
    view_corner_ = view_corner;
    view_size_ = view_size;
    band_rows_ = band_rows;
}

// Takes off the view's corner, then scales by `kViewSize` over the view's size: in a view drawn at
// half size, 180 units from its left edge become 360. With a corner at y 50 and a band of 40, y 30
// stays 30 while y 60 becomes 10. Nothing is clamped, so a place beside the view comes out
// negative or beyond `kViewSize`.
Vec2 EventTranslation::in_view(Vec2 at) const {
    // The band's rows are drawn at the window's top, whatever room the view leaves above it.
    const Vec2 from{at.x - view_corner_.x, at.y < band_rows_ ? at.y : at.y - view_corner_.y};
    return {from.x * kViewSize.x / view_size_.x, from.y * kViewSize.y / view_size_.y};
}

// Closes the pads `translate` opened; the class cannot be copied, so no second object closes the
// same handles.
EventTranslation::~EventTranslation() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

std::optional<InputEvent> EventTranslation::translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A touch also comes as a finger event: its copy as a mouse click is dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        return PointerEvent{e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Action::Down : PointerEvent::Action::Up,
                            PointerEvent::kMouse, in_view({static_cast<double>(e.button.x), static_cast<double>(e.button.y)})};
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
        // Finger places are shares of the whole window (the view is drawn in part of it).
        return PointerEvent{e.type == SDL_FINGERDOWN ? PointerEvent::Action::Down : PointerEvent::Action::Up,
                            e.tfinger.fingerId, in_view({e.tfinger.x * window_.x, e.tfinger.y * window_.y})};
    case SDL_KEYDOWN: {
        // A held key sends further key-downs marked as repeats; only the first press counts.
        if (e.key.repeat) return std::nullopt;
        const std::optional<Key> key = key_of(e.key.keysym.sym);
        if (!key) return std::nullopt;
        return KeyEvent{*key, (e.key.keysym.mod & KMOD_SHIFT) != 0};
    }
    // SDL also sends this for pads already connected at the start, and a pad's button events come
    // only once it is opened. A failed open returns null and is not kept.
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
        return std::nullopt;
    case SDL_CONTROLLERBUTTONDOWN: {
        const std::optional<PadButton> button = pad_button_of(e.cbutton.button);
        if (!button) return std::nullopt;
        return PadButtonEvent{*button};
    }
    default:
        return std::nullopt;
    }
}

}  // namespace sortie
