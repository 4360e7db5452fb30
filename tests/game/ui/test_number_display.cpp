// The two number widgets: a fixed row of digit sprites (SpriteNumbers) and
// character sprites made from a template (NumberSpriteManager), on an atlas made
// in code whose characters are 40 x 60 pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCollection.h"
#include "game/ui/NumberSpriteManager.h"
#include "game/ui/SpriteNumbers.h"
#include "game/ui/SpriteController.h"
#include "support/Headless.h"

using namespace eng;
using game::NumberSpriteManager;
using game::SpriteController;
using game::SpriteNumbers;

namespace {

std::shared_ptr<SpriteCollection> Digits() {
    std::vector<SpriteDefinition> sprites;
    int x = 0;
    auto add = [&](const std::string& name) {
        SpriteDefinition d;
        d.name = name;
        d.x = x;
        d.width = 40;
        d.height = 60;
        x += 40;
        sprites.push_back(d);
    };
    for (int i = 0; i < 10; ++i) add(std::to_string(i));
    for (int i = 0; i < 10; ++i) add("number_" + std::to_string(i));
    add("number_minus");
    add("-");
    return SpriteCollection::Create("digits", x, 60, sprites);
}

SpriteController* DigitSprite(const char* name, Transform* parent, const std::shared_ptr<SpriteCollection>& atlas) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<Sprite>()->SetSprite(atlas, "number_0");
    return go->AddComponent<SpriteController>();
}

class NumberDisplayTest : public testing_support::HeadlessTest {
protected:
    std::shared_ptr<SpriteCollection> atlas = Digits();
};

std::string Name(const Ref<SpriteController>& s) { return s->Sprite()->SpriteName(); }

TEST_F(NumberDisplayTest, ADigitRowFillsFromTheOnesPlaceClampsAndSlidesToStayAligned) {
    // Laid out in the scene first, set up when it wakes.
    world().BeginAwakeBatch();
    GameObject* go = GameObject::Create("Numbers");
    GameObject* row = GameObject::Create("Row", go->transform());
    row->transform()->SetLocalPosition({100, 0, 0});
    GameObject* left = GameObject::Create("Left", go->transform());
    left->transform()->SetLocalPosition({40, 0, 0});
    auto* numbers = go->AddComponent<SpriteNumbers>();
    for (const char* n : {"Ones", "Tens", "Hundreds"})
        numbers->arraySpriteNumber.emplace_back(DigitSprite(n, row->transform(), atlas));
    numbers->root = row->transform();
    numbers->objLeftAlign = left->transform();
    numbers->numberSpace = 30;
    world().EndAwakeBatch();
    auto& d = numbers->arraySpriteNumber;
    auto shown = [&](int i) { return d[i]->gameObject()->activeSelf(); };

    numbers->Set(7);
    EXPECT_EQ(numbers->max, 999);
    EXPECT_EQ(Name(d[0]), "number_7");
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(2));
    numbers->isZeroFill = true;
    numbers->Set(7);
    EXPECT_TRUE(shown(1) && shown(2));
    EXPECT_EQ(Name(d[1]), "number_0");
    numbers->isZeroFill = false;

    numbers->Set(-45);
    EXPECT_EQ(Name(d[0]), "number_5");
    EXPECT_EQ(Name(d[1]), "number_4");
    EXPECT_EQ(Name(d[2]), "number_minus");
    EXPECT_EQ(numbers->NumLength(), 3);

    // Too long for three places: 999, laid out as five characters.
    numbers->center = SpriteNumbers::LEFT;
    numbers->Set(12345);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Name(d[i]), "number_9");
    EXPECT_EQ(numbers->NumLength(), 5);
    EXPECT_FLOAT_EQ(row->transform()->LocalPosition().x, 100 + 30 * 4);
    EXPECT_FLOAT_EQ(left->transform()->LocalPosition().x, 40 - 30 * 4);
    numbers->center = SpriteNumbers::CENTER;
    numbers->Set(12);
    EXPECT_FLOAT_EQ(row->transform()->LocalPosition().x, 100 + 15);
    EXPECT_FLOAT_EQ(left->transform()->LocalPosition().x, 40 - 15);
    numbers->center = SpriteNumbers::RIGHT;
    numbers->Set(12);
    EXPECT_FLOAT_EQ(row->transform()->LocalPosition().x, 100);
}

class NumberSpriteTest : public NumberDisplayTest {
protected:
    void SetUp() override {
        NumberDisplayTest::SetUp();
        GameObject* pref = GameObject::CreatePrefab("Character");
        pref->AddComponent<Sprite>()->SetSprite(atlas, "0");
        GameObject* go = GameObject::Create("Number");
        go->transform()->SetPosition({300, 500, 0});
        widget = go->AddComponent<NumberSpriteManager>();
        widget->mFont = {atlas};
        widget->mSpritePref = pref->AddComponent<SpriteController>();
    }
    float CharX(int i) { return widget->mSprite[i]->transform()->Position().x; }
    float CharScale(int i) { return widget->mSprite[i]->ScaleX(); }
    NumberSpriteManager* widget = nullptr;
};

TEST_F(NumberSpriteTest, CharactersAreLaidOutFromTheAnchorAndReused) {
    widget->SetAnchorType(NumberSpriteManager::CENTER);
    widget->SetNumber("123", 1, 10);
    ASSERT_EQ(widget->mSprite.size(), 3u);
    // Equal widths: the middle character's centre sits on the widget.
    EXPECT_FLOAT_EQ(CharX(1), 300);
    EXPECT_FLOAT_EQ(CharX(2) - CharX(0), 2 * (40 + 10));
    EXPECT_EQ(widget->GetNumber(2), 3);
    EXPECT_FLOAT_EQ(widget->GetCenterPos(-1).x, 300);

    widget->SetAnchorType(NumberSpriteManager::LEFT);
    widget->SetNumber("45", 2, 0);
    // Fewer characters: the same sprites, the surplus hidden, scaled afresh.
    EXPECT_EQ(widget->mSprite.size(), 3u);
    EXPECT_FALSE(widget->mSprite[2]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(CharScale(0), 2);
    EXPECT_FLOAT_EQ(CharX(0), 300 + 40);  // the first character's left edge on the widget
    EXPECT_EQ(widget->GetNumber(2), 0);    // a hidden character answers 0
    widget->SetAnchorType(NumberSpriteManager::RIGHT);
    widget->SetNumber("45", 1, 0);
    EXPECT_FLOAT_EQ(CharX(1), 300 - 20);  // the last character's right edge on the widget

    // More characters than ever: made anew; a long number shrinks to DIGITS_NUM.
    widget->DIGITS_NUM = 4;
    widget->SetAnchorType(NumberSpriteManager::LEFT);
    widget->SetNumber("123456", 1, 6);
    ASSERT_EQ(widget->mSprite.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(CharScale(i), 4.0f / 6.0f, 1e-5f) << i;
    EXPECT_NEAR(CharX(1) - CharX(0), (40 + 6) * 4.0f / 6.0f, 1e-3f);
    EXPECT_NEAR(widget->mFontScale, 4.0f / 6.0f, 1e-6f);

    // Narrowed characters close up toward the anchor; the first stays put.
    const float x0 = CharX(0), x3 = CharX(3);
    widget->SetWidthScale(0.5f);
    EXPECT_FLOAT_EQ(CharX(0), x0);
    EXPECT_NEAR(CharX(3), x3 - 3 * (40 * 4.0f / 6.0f) * 0.5f, 1e-3f);
    EXPECT_NEAR(CharScale(0), 2.0f / 6.0f, 1e-5f);
}

}  // namespace
