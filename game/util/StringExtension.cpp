/*
 * Sorts single UTF-16 code units by fixed ranges, so each half of a surrogate pair counts as
 * two-byte.
 */
#include "game/util/StringExtension.h"

namespace game {

bool StringExtension::IsChar2Byte(char16_t c) {
    const bool oneByte = (c <= 0x0080) || (c >= 0xF8F0 && c <= 0xF8F3) || (c >= 0xFF61 && c <= 0xFF9F);
    return !oneByte;
}

bool StringExtension::IsCharHalfKatakana(char16_t c) { return c >= 0xFF65 && c <= 0xFF9F; }

}  // namespace game
