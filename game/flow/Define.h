// The game's language switch and the naming rule of English sprite variants.
// The game always runs in English: the English sprite of a picture is the
// default name followed by TEXTURE_ENGLISH_NAME.
#pragma once

#include <string>

namespace game {

class Define {
public:
    Define() = delete;

    enum Language { Japanese = 0, English = 1, Korean = 2 };

    static inline const std::string TEXTURE_ENGLISH_NAME = "_English";

    static bool IsEnglishLanguage() { return true; }
};

}  // namespace game
