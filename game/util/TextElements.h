// Text cut into what a player sees as one character each ("text elements"): an
// emoji made of several code points, a letter with its combining accents, a
// flag. The splitting is our own (see the .cpp): we carry no Unicode library,
// and the name fields only need the common cases right.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// `text` (UTF-8) cut into text elements, each as its UTF-8 bytes. Malformed
// bytes become U+FFFD, one element each.
std::vector<std::string> SplitTextElements(std::string_view text);

}  // namespace game
