/*
 * Looks text up in customFont by plain byte search, for a single code point or by whole text
 * elements.
 */
#include "game/stage/CutomCharacterList.h"

#include "engine/ui/Utf8.h"
#include "game/util/TextElements.h"

namespace game {

std::vector<std::string> CutomCharacterList::SplitTextElements(std::string_view text) {
    return game::SplitTextElements(text);
}

bool CutomCharacterList::CheckCanUseCharacter(char32_t _char) const {
    std::string encoded;
    eng::AppendUtf8(encoded, _char);
    return customFont.find(encoded) != std::string::npos;
}

int CutomCharacterList::CheckCanUseCharacter(std::string_view _str) {
    textInfo = SplitTextElements(_str);
    // An element of several code points matches only when its whole byte sequence stands in
    // customFont.
    for (size_t i = 0; i < textInfo.size(); ++i)
        if (customFont.find(textInfo[i]) != std::string::npos) return static_cast<int>(i);
    return -1;
}

}  // namespace game
