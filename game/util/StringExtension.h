// Character widths in the double-byte convention a name field counts against:
// ASCII and half-width katakana count one, everything else two. Characters are
// UTF-16 code units.
#pragma once

namespace game {

class StringExtension {
public:
    static bool IsChar2Byte(char16_t c);
    static bool IsCharHalfKatakana(char16_t c);
};

}  // namespace game
