// The SDL side of the input service: turns SDL events into input events and
// switches SDL's text input (the phone's keyboard) on and off. Engine-internal;
// the header itself stays free of SDL.
#pragma once

namespace eng {

class InputService;

namespace sdl_input {
// Hands every SDL event the backend pumps to `service`. Answers the listener handle.
int Listen(InputService& service);
void Unlisten(int handle);
// Starts or stops SDL text input; nothing when SDL video is not running.
void SetTextInput(bool on);
}  // namespace sdl_input

}  // namespace eng
