/*
 * Pins down the edge behaviour of the numeric, character-width and rotation helpers with fixed
 * inputs and worked results. The functions are called directly, with no world or frames. Tables
 * hold the cases where a boundary or a sign decides the answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/util/CalcManager.h"
#include "game/util/StringExtension.h"

using game::CalcManager;
using game::StringExtension;

TEST(CalcManager, MapNeitherClampsNorGuards) {
    EXPECT_FLOAT_EQ(CalcManager::Map(5, 0, 10, 0, 100), 50);
    // Inputs outside the source range extrapolate: 15/10 of 100 is 150. A reversed range works
    // too: in 10 to 0, the input 0 lies at the far end and gives 1.
    EXPECT_FLOAT_EQ(CalcManager::Map(15, 0, 10, 0, 100), 150);
    EXPECT_FLOAT_EQ(CalcManager::Map(0, 10, 0, 0, 1), 1);
    // A source range of zero width divides by zero, so callers must rule it out themselves.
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
    // The codes sit on both sides of each boundary, such as 0x80 and 0x81. 0xFF61 and 0xFF64
    // belong to neither class.
    for (const Case& k : cases) {
        EXPECT_EQ(StringExtension::IsChar2Byte(k.c), k.twoByte) << std::hex << int(k.c);
        EXPECT_EQ(StringExtension::IsCharHalfKatakana(k.c), k.halfKatakana) << std::hex << int(k.c);
    }
}

TEST(CalcManager, SignedAngleAboutTheUpAxis) {
    const eng::Vector3 up{0, 1, 0};
    struct Case {
        eng::Vector3 from, to;
        float degrees;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}, 90},     // forward to right turns the positive way
        {{0, 0, 1}, {-1, 0, 0}, -90},
        {{0, 0, 1}, {0, 0, -1}, 180},   // straight behind: the cross product is zero, so positive
        {{0, 0, 1}, {1, 0, 1}, 45},
        {{0, 0, 0}, {1, 0, 0}, 0},      // no direction to turn from
    };
    // Length plays no part: {1, 0, 1} is longer than the forward vector and still gives 45.
    for (const Case& c : cases) EXPECT_NEAR(CalcManager::SignedAngle(c.from, c.to, up), c.degrees, 1e-3f);
}

TEST(CalcManager, LookRotationTurnsForwardOntoTheDirection) {
    for (const eng::Vector3 d : {eng::Vector3{1, 0, 0}, eng::Vector3{0, 0, -1}, eng::Vector3{-1, 0, 1}}) {
        const eng::Quaternion q = eng::LookRotation(d);
        const eng::Vector3 f = q * eng::Vector3(0, 0, 1);
        const eng::Vector3 u = q * eng::Vector3(0, 1, 0);
        // The direction need not be of unit length, so it is normalized only for the comparison.
        EXPECT_NEAR(glm::length(f - glm::normalize(d)), 0, 1e-5f);
        // For level directions the turn must not tilt the up axis.
        EXPECT_NEAR(u.y, 1, 1e-5f);
    }
    // Turning by Euler y and looking along the turned forward agree.
    EXPECT_NEAR(eng::QuatToEuler(eng::LookRotation({-1, 0, 1})).y, 315, 1e-3f);
    // A zero direction gives the identity rotation; the quaternion's first argument is w.
    EXPECT_EQ(eng::LookRotation({0, 0, 0}), eng::Quaternion(1, 0, 0, 0));
}
