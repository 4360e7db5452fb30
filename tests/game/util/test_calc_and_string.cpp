#include <gtest/gtest.h>

#include <cmath>

#include "game/util/CalcManager.h"
#include "game/util/StringExtension.h"

using game::CalcManager;
using game::StringExtension;

TEST(CalcManager, MapNeitherClampsNorGuards) {
    EXPECT_FLOAT_EQ(CalcManager::Map(5, 0, 10, 0, 100), 50);
    EXPECT_FLOAT_EQ(CalcManager::Map(15, 0, 10, 0, 100), 150);
    EXPECT_FLOAT_EQ(CalcManager::Map(0, 10, 0, 0, 1), 1);
    EXPECT_FALSE(std::isfinite(CalcManager::Map(1, 3, 3, 0, 1)));
    EXPECT_FLOAT_EQ(CalcManager::Length({0, 0, 0}, {1, 2, 2}), 3);
}

TEST(StringExtension, WidthClasses) {
    struct Case {
        char16_t c;
        bool twoByte, halfKatakana;
    } cases[] = {
        {u'A', false, false},   {0x0080, false, false}, {0x0081, true, false},  {u'あ', true, false},
        {0xF8F3, false, false}, {0xF8F4, true, false},  {0xFF61, false, false}, {0xFF64, false, false},
        {0xFF65, false, true},  {0xFF9F, false, true},  {0xFFA0, true, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(StringExtension::IsChar2Byte(k.c), k.twoByte) << std::hex << int(k.c);
        EXPECT_EQ(StringExtension::IsCharHalfKatakana(k.c), k.halfKatakana) << std::hex << int(k.c);
    }
}
