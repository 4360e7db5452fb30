// The characters the game's label font can draw, for the text the player types
// (the profile name): anything outside the list would show as a gap.
//
// Text is UTF-8. A "text element" is what a player sees as one character: an
// emoji made of several code points, a letter with its combining accents, a
// flag. The splitting is our own (see the .cpp): we carry no Unicode library,
// and the name field only needs the common cases right.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/SingletonCustom.h"

namespace game {

class CutomCharacterList : public SingletonCustom<CutomCharacterList> {
public:
    // Every character the label font can draw (scene data).
    std::string customFont;
    // Working storage: the text elements of the last text checked.
    std::vector<std::string> textInfo;

    // Whether `_char` (one code point) is in the list.
    bool CheckCanUseCharacter(char32_t _char) const;
    // The position, in text elements, of the first text element of `_str` that
    // occurs in the list; -1 when none does. The text field passes one element
    // at a time, so 0 means drawable and -1 not.
    int CheckCanUseCharacter(std::string_view _str);

    // `text` cut into text elements, each as its UTF-8 bytes. Malformed bytes
    // become U+FFFD, one element each.
    static std::vector<std::string> SplitTextElements(std::string_view text);
};

}  // namespace game
