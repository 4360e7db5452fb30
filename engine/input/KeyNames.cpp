/*
 * Both lookups share one table indexed by the numeric value of KeyCode, so the code-to-name
 * direction is a direct index and the name-to-code direction is a linear search with exact,
 * case-sensitive matching.
 */
#include "engine/input/KeyNames.h"

#include <array>

namespace eng {

namespace {
constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);
// In the order of the enum.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6",
    "Alpha7", "Alpha8", "Alpha9", "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6",
    "Keypad7", "Keypad8", "Keypad9", "KeypadPeriod", "KeypadDivide", "KeypadMultiply", "KeypadMinus",
    "KeypadPlus", "KeypadEnter", "Escape", "Return", "Space", "Backspace", "Tab", "Delete", "Insert", "Home",
    "End", "PageUp", "PageDown", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "F1", "F2", "F3", "F4",
    "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Minus", "Equals", "LeftBracket", "RightBracket",
    "Backslash", "Semicolon", "Quote", "BackQuote", "Comma", "Period", "Slash", "LeftShift", "RightShift",
    "LeftControl", "RightControl", "LeftAlt", "RightAlt",
};
// A list that is too short leaves its last entries as empty views, which this catches; one that is
// too long does not compile. Two swapped names pass, so a new key must go in at its enum position.
static_assert(!kNames.back().empty(), "every key code needs its name here");
}  // namespace

std::string_view KeyName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    return i < kKeyCount ? kNames[i] : kNames[0];
}

KeyCode KeyFromName(std::string_view name) {
    // The search starts past "None", since an unmatched name gives that same answer.
    for (size_t i = 1; i < kKeyCount; ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

}  // namespace eng
