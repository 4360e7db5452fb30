// Key codes by name ("A", "Alpha1", "Keypad7", "Escape", "F3"): the names of the
// KeyCode values, as recordings and help texts write them.
#pragma once

#include <string_view>

#include "engine/input/Input.h"

namespace eng {

// "None" for KeyCode::None and for values outside the enum.
std::string_view KeyName(KeyCode key);
// KeyCode::None when no key has that name.
KeyCode KeyFromName(std::string_view name);

}  // namespace eng
