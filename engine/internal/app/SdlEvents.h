// SDL event listeners of the engine modules. The windowed backend pumps SDL's
// queue once per frame, before the input phase, and hands every event to each
// listener in the order they were added (input, audio, ...). Only engine/ code
// sees this header: it speaks SDL_Event.
#pragma once

#include <functional>

union SDL_Event;

namespace eng {

using SdlEventListener = std::function<void(const SDL_Event&)>;

// Answers a handle for RemoveSdlEventListener.
int AddSdlEventListener(SdlEventListener listener);
void RemoveSdlEventListener(int handle);
void DispatchSdlEvent(const SDL_Event& event);

}  // namespace eng
