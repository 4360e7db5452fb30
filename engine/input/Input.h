// The touch list, the keys and the back key, as the game reads them each frame.
//
// Touches: the mouse is finger 0 (left button), SDL touch fingers are real
// multi-touch. Positions are pixels of eng::Screen with the origin at the LOWER
// left. The list keeps touches in the order they began; an ended or cancelled
// touch is reported once in that phase and then leaves the list. Everything the
// platform (or an InputScript) sent since the last frame is applied at once in
// the input phase, so every reader of a frame sees the same snapshot.
//
// Keys: GetKey (held), GetKeyDown (went down this frame), GetKeyUp (went up this
// frame). The back key is KeyCode::Escape: Escape and the Android back key both
// produce it. Every other key is a development key and reaches the game only when
// development keys are enabled (--debug); a phone build never sends them.
//
// While an on-screen keyboard is open (TouchScreenKeyboard), key presses go to it
// and are not reported here.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;           // small number, unique among the touches down; the mouse alone is 0
    Vector2 position{0, 0};      // pixels, origin at the lower left
    Vector2 deltaPosition{0, 0};  // pixels moved since the last frame (0 at Began)
    float deltaTime = 0;         // real seconds since the last frame that reported this touch (0 at Began)
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 1;            // 2 for the second of two quick taps on the same spot, ...
};

enum class KeyCode : uint16_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
    Escape, Return, Space, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, BackQuote, Comma, Period, Slash,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count  // number of codes, not a key
};

class Input {
public:
    // Touches of this frame, in the order they began.
    static int touchCount();
    // Index 0..touchCount()-1. Out of range logs an error and answers a Canceled
    // touch with fingerId -1.
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Development keys (all but the back key) reach the game only when enabled.
    // The application sets this from its --debug option; off by default.
    static void SetDevelopmentKeysEnabled(bool enabled);
    static bool DevelopmentKeysEnabled();
};

}  // namespace eng
