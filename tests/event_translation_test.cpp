// The SDL front end's translation of SDL events into plain input events: places in the view's
// pixels, the keys and buttons the game listens to, and the events that are no input at all.
#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "sdl/event_translation.h"
#include "shell/game_view.h"

namespace sortie {
namespace {

// SDL gives a finger's place as a share of the window, from 0 to 1 each way, and not in pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Serves for both press and release, as type tells them apart. Here x and y are in window units,
// unlike a finger's. A which of SDL_TOUCH_MOUSEID marks a click that SDL made out of a touch;
// taken as input, it would count one touch twice.
SDL_Event mouse(Uint32 type, Uint8 button, Sint32 x, Sint32 y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// The mod is a set of bits in which left and right Shift differ. A repeat other than 0 marks an
// event sent because the key is being held down, not a new press.
SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event pad(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    return e;
}

// A readable form of an event, for the table's comparisons.
std::string told(const std::optional<InputEvent>& event) {
    if (!event) return "nothing";
    // std::visit calls the overload for the type the event holds. A type added to InputEvent needs
    // an overload here too, or this does not compile.
    struct Teller {
        std::string operator()(const PointerEvent& p) const {
            // The casts cut the place to whole pixels, so 1280.6 is told as 1280. The cases can be
            // written in round numbers, but an error of less than a pixel may not show.
            return std::string(p.action == PointerEvent::Action::Down ? "down " : "up ") + std::to_string(p.pointer) + " at " +
                   std::to_string(static_cast<int>(p.at.x)) + "," + std::to_string(static_cast<int>(p.at.y));
        }
        std::string operator()(const KeyEvent& k) const {
            // The key is told as its number in the enum, which is enough to compare two events but
            // says little in a failure message; the case's own description names the key.
            return "key " + std::to_string(static_cast<int>(k.key)) + (k.shift ? " shift" : "");
        }
        std::string operator()(const PadButtonEvent& b) const { return "pad " + std::to_string(static_cast<int>(b.button)); }
    };
    return std::visit(Teller{}, *event);
}

// The expected text goes through told() as well, so the table still holds if the enum's numbers
// change.
std::string key_told(Key k, bool shift = false) { return told(KeyEvent{k, shift}); }
std::string pad_told(PadButton b) { return told(PadButtonEvent{b}); }

TEST(EventTranslation, EachSdlEventBecomesThePlainEventItIs) {
    // The mouse has a pointer number of its own, apart from the fingers', and it is part of the
    // text compared.
    const std::string mouse_id = std::to_string(PointerEvent::kMouse);
    const struct {
        const char* what;
        SDL_Event event;
        std::string becomes;
    } cases[] = {
        {"a finger down, as a share of the view", finger(SDL_FINGERDOWN, 4, 0.5f, 0.25f), "down 4 at 360,320"},
        {"a finger up", finger(SDL_FINGERUP, 4, 1.0f, 1.0f), "up 4 at 720,1280"},
        {"the mouse's left button", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200), "down " + mouse_id + " at 100,200"},
        {"the mouse let go", mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200), "up " + mouse_id + " at 100,200"},
        {"the mouse's right button", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 200), "nothing"},
        {"a touch's copy as a click", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200, SDL_TOUCH_MOUSEID), "nothing"},
        {"Space", key(SDLK_SPACE), key_told(Key::Space)},
        {"Enter", key(SDLK_RETURN), key_told(Key::Enter)},
        {"the keypad's Enter", key(SDLK_KP_ENTER), key_told(Key::Enter)},
        {"Shift-Tab", key(SDLK_TAB, KMOD_LSHIFT), key_told(Key::Tab, true)},
        {"a phone's back key", key(SDLK_AC_BACK), key_told(Key::Back)},
        {"Escape", key(SDLK_ESCAPE), key_told(Key::Escape)},
        {"P, the pause key", key(SDLK_p), key_told(Key::P)},
        {"the arrow up", key(SDLK_UP), key_told(Key::Up)},
        {"a key held down, repeating", key(SDLK_SPACE, KMOD_NONE, 1), "nothing"},
        {"a key the game does not use", key(SDLK_q), "nothing"},
        {"gamepad Start", pad(SDL_CONTROLLER_BUTTON_START), pad_told(PadButton::Start)},
        {"gamepad A", pad(SDL_CONTROLLER_BUTTON_A), pad_told(PadButton::A)},
        {"the D-pad's up", pad(SDL_CONTROLLER_BUTTON_DPAD_UP), pad_told(PadButton::Up)},
        {"gamepad Back", pad(SDL_CONTROLLER_BUTTON_BACK), pad_told(PadButton::Back)},
        {"a gamepad button the game does not use", pad(SDL_CONTROLLER_BUTTON_X), "nothing"},
    };
    // Used without place_view, so the window counts as the view itself, 720 by 1280: a finger at
    // 0.5, 0.25 comes out at 360, 320, and the mouse's places pass through unchanged.
    EventTranslation translation;
    for (const auto& c : cases) EXPECT_EQ(told(translation.translate(c.event)), c.becomes) << c.what;
}

// A tall window (a phone 390 x 844): the view stands at its middle, 75 px of world above and
// below it, and the HUD band's rows at the window's top, where they are drawn.
TEST(EventTranslation, PlacesInATallWindowAreTheViewsAndTheBandsAtTheTop) {
    // About 0.542, so the view is 1280 * 0.542, or about 693 units, high in a window of 844, which
    // leaves about 75 above it and 75 below.
    const double scale = 390.0 / 720;  // window units per view pixel
    EventTranslation translation;
    // Must come before the events are translated. On the view, the top margin is taken off before
    // scaling: the mouse at 769 gives (769 - 75.3) / 0.542, about 1280. In the band, the place
    // counts from the window's top: 26 / 0.542 is 48, where the view's rule would give about -91.
    translation.place_view({390, 844}, {0, (844 - 1280 * scale) / 2}, kViewSize * scale, kHudBandHeight * scale);
    const struct {
        const char* what;
        SDL_Event event;
        const char* becomes;
    } cases[] = {
        {"a finger at the middle", finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), "down 1 at 360,640"},
        {"the mouse on the view's foot", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 195, 769), "down -1 at 360,1280"},
        {"the mouse in the band, at the window's top-right", mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 390, 26), "up -1 at 720,48"},
    };
    // The cases share one translation, so the window's layout has to hold from one event to the
    // next.
    for (const auto& c : cases) EXPECT_EQ(told(translation.translate(c.event)), c.becomes) << c.what;
}

}  // namespace
}  // namespace sortie
