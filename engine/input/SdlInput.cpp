// SDL events -> input events. The mouse's left button is a touch of its own; SDL's
// fingers are touches; the mouse events SDL makes up from touches, and the touch
// events it makes up from the mouse, are dropped so nothing is counted twice.
#include "engine/internal/input/SdlInput.h"

#include <SDL.h>

#include "engine/internal/app/SdlEvents.h"
#include "engine/input/InputService.h"
#include "engine/platform/Screen.h"

namespace eng::sdl_input {

namespace {

// Maps by keycode, the symbol the current layout produces, not by the key's place on the board.
// Letters, digits and F-keys are found by offset: SDLK_c - SDLK_a is 2, and KeyCode::A + 2 is
// KeyCode::C. This needs those three runs to stay consecutive and in order in KeyCode. Everything
// else goes through the switch, and None means the game has no code for the key.
KeyCode MapKey(const SDL_Keysym& k) {
    const SDL_Keycode sym = k.sym;
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the Android back key is the game's back key too
            return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_1: return KeyCode::Keypad1;
        case SDLK_KP_2: return KeyCode::Keypad2;
        case SDLK_KP_3: return KeyCode::Keypad3;
        case SDLK_KP_4: return KeyCode::Keypad4;
        case SDLK_KP_5: return KeyCode::Keypad5;
        case SDLK_KP_6: return KeyCode::Keypad6;
        case SDLK_KP_7: return KeyCode::Keypad7;
        case SDLK_KP_8: return KeyCode::Keypad8;
        case SDLK_KP_9: return KeyCode::Keypad9;
        case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDLK_BACKSLASH: return KeyCode::Backslash;
        case SDLK_SEMICOLON: return KeyCode::Semicolon;
        case SDLK_QUOTE: return KeyCode::Quote;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// SDL's mouse is in window coordinates, top-left origin; the game's touches are
// drawable pixels (more of them on a high-DPI screen), lower-left origin.
Vector2 MousePixels(Uint32 windowId, int x, int y) {
    // The scale stays 1 when video is not running, the window id is unknown or the window has no
    // size, so the division below never meets a zero.
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(Screen::Width()) / static_cast<float>(ww);
            sy = static_cast<float>(Screen::Height()) / static_cast<float>(wh);
        }
    }
    // The vertical axis is flipped after scaling. With a window 400 units high and a screen of 800
    // pixels, sy is 2 and a click at y = 100 lands at 799 - 200 = 599.
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::Height() - 1) - static_cast<float>(y) * sy};
}

// SDL's fingers are normalised to the window, top-left origin.
Vector2 FingerPixels(float x, float y) {
    // No window size is needed here, because the range 0 to 1 scales straight to pixels: on a
    // screen 800 high, y = 0.25 becomes 0.75 * 800 = 600.
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

// Turns one SDL event into at most one InputEvent. A case that returns drops the event; a case
// that breaks goes on to the Push at the end. Nothing is applied here: the event waits in the
// service's queue until its next Refresh.
void Translate(const SDL_Event& ev, InputService& service) {
    InputEvent e;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other mouse buttons never become touches. Down and up pass the same test, so a press
            // that was let through also gets its release through.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
            e.source = {PointerSource::Kind::Mouse, 0, 0};
            e.position = MousePixels(ev.button.windowID, ev.button.x, ev.button.y);
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, as a touch has no hover. The state
            // field is a mask of all held buttons, hence the bit test instead of a comparison.
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !(ev.motion.state & SDL_BUTTON_LMASK)) return;
            e.type = InputEvent::Type::PointerMove;
            e.source = {PointerSource::Kind::Mouse, 0, 0};
            e.position = MousePixels(ev.motion.windowID, ev.motion.x, ev.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            e.type = ev.type == SDL_FINGERDOWN   ? InputEvent::Type::PointerDown
                     : ev.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                               : InputEvent::Type::PointerMove;
            // Finger ids are only meaningful within their touch device, so both go into the
            // source. Down, motion and up of one finger then compare equal and can be matched to
            // the same touch.
            e.source = {PointerSource::Kind::Finger, static_cast<int64_t>(ev.tfinger.touchId),
                        static_cast<int64_t>(ev.tfinger.fingerId)};
            e.position = FingerPixels(ev.tfinger.x, ev.tfinger.y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            e.key = MapKey(ev.key.keysym);
            // Unmapped keys are dropped on press and release alike; the characters they type still
            // arrive separately as SDL_TEXTINPUT.
            if (e.key == KeyCode::None) return;
            // The scancode stands for the physical key. Escape and the Android back key both map
            // to KeyCode::Escape but differ here, so releasing one need not release the other.
            e.rawKey = static_cast<int64_t>(ev.key.keysym.scancode);
            e.repeat = ev.key.repeat != 0;
            break;
        case SDL_TEXTINPUT:
            e.type = InputEvent::Type::Text;
            // The string copies SDL's buffer, so the text stays valid while the event is queued.
            e.text = ev.text.text;
            break;
        case SDL_TEXTEDITING:
            e.type = InputEvent::Type::TextEditing;
            e.text = ev.edit.text;
            break;
        case SDL_WINDOWEVENT:
            // Of all window events only the loss of focus matters to input; moves, resizes and the
            // rest are ignored.
            if (ev.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
            e.type = InputEvent::Type::FocusLost;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            e.type = InputEvent::Type::FocusLost;
            break;
        default:
            return;
    }
    service.Push(std::move(e));
}

}  // namespace

// The listener holds a plain reference to the service, so the returned handle must be given to
// Unlisten before the service is destroyed.
int Listen(InputService& service) {
    // Without this Android handles the back key itself and closes the game.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    return AddSdlEventListener([&service](const SDL_Event& ev) { Translate(ev, service); });
}

void Unlisten(int handle) { RemoveSdlEventListener(handle); }

void SetTextInput(bool on) {
    // Text input belongs to SDL's video subsystem; without it, as in a run with no window, the
    // request is ignored.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace eng::sdl_input
