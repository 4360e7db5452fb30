// Scripted input for tests, tools and --autoplay: the calls queue the same events
// the platform sends, into the current world's input, and they are applied at the
// next input phase exactly like SDL events. Positions are pixels with the origin at
// the lower left. Touch ids are the script's own names for its fingers; the touch
// list hands out fingerIds itself.
#pragma once

#include <string_view>

#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace eng {

class InputScript {
public:
    static void BeginTouch(int id, Vector2 position);
    static void MoveTouch(int id, Vector2 position);
    // Ends where the touch last was.
    static void EndTouch(int id);
    static void EndTouch(int id, Vector2 position);
    static void CancelTouch(int id);

    // The left mouse button: finger 0 when no other touch is down.
    static void PressMouse(Vector2 position);
    static void MoveMouse(Vector2 position);
    static void ReleaseMouse(Vector2 position);

    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Down and up in the same frame: down this frame, up the next.
    static void TapKey(KeyCode key);
    // Text typed into an open on-screen keyboard (UTF-8).
    static void TypeText(std::string_view utf8);
    // The application loses focus: touches are cancelled, held keys released and
    // an open keyboard closes (LostFocus).
    static void LoseFocus();
};

}  // namespace eng
