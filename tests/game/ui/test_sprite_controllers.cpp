/*
 * Checks the small wrappers that game objects carry over sprites, text and visibility, by setting
 * their fields and reading the wrapped component afterwards. Many of these fields take effect only
 * when an awake batch closes or the first frame runs, so the tests write them before that point.
 * The colour packing test needs no world, and the fade test builds its own application to choose
 * the frame time. The other tests run in the shared headless fixture.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextMesh.h"
#include "game/ui/FontScalable.h"
#include "game/ui/LabelController.h"
#include "game/ui/ObjectController.h"
#include "game/ui/SpriteColorSetter.h"
#include "game/ui/SpriteController.h"
#include "support/Headless.h"

using namespace eng;
using namespace game;
using testing_support::HeadlessTest;

namespace {

// The borders tell the entries apart: 4 for btn, 6 for btn_English, none given for other. Only btn
// has a partner with the _English suffix.
std::shared_ptr<SpriteCollection> Atlas() {
    return SpriteCollection::Create("menu", 64, 64,
                                    {SpriteDefinition{"btn", 0, 0, 32, 16, {4, 4, 4, 4}},
                                     SpriteDefinition{"btn_English", 0, 16, 32, 16, {6, 6, 6, 6}},
                                     SpriteDefinition{"other", 32, 0, 32, 32}});
}

}  // namespace

class SpriteControllerTest : public HeadlessTest {};

TEST_F(SpriteControllerTest, EnglishVariantIsShownOnceAndNotSetAgainOnReEnable) {
    auto atlas = Atlas();
    auto* go = GameObject::Create("Button");
    auto* sprite = go->AddComponent<Sprite>();
    sprite->SetSprite(atlas, "btn");
    auto* ctrl = go->AddComponent<SpriteController>();
    // The flag is written after AddComponent and still counts, because the picture is swapped no
    // earlier than the frame that follows.
    ctrl->ENGLISH_CHANGE_FLG = true;
    Frames(1);
    EXPECT_EQ(sprite->SpriteName(), "btn_English");
    EXPECT_EQ(ctrl->mDefTextureName, "btn");
    EXPECT_EQ(ctrl->TextureName(), "btn_English");

    // Taken after the swap, so the count isolates what re-enabling does.
    const uint64_t builds = sprite->BuildCount();
    // Switching off and on goes through enabling again while the sprite already shows btn_English
    // and mDefTextureName still holds btn.
    go->SetActive(false);
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(sprite->SpriteName(), "btn_English");
    EXPECT_EQ(sprite->BuildCount(), builds);  // nothing was set, nothing rebuilt

    // Without the flag nothing changes.
    auto* plain = GameObject::Create("Plain");
    auto* s2 = plain->AddComponent<Sprite>();
    s2->SetSprite(atlas, "btn");
    plain->AddComponent<SpriteController>();
    Frames(1);
    EXPECT_EQ(s2->SpriteName(), "btn");
}

TEST_F(SpriteControllerTest, PresetDefaultNameCountsForPlainButNotForSlicedSprites) {
    auto atlas = Atlas();
    World& w = world();
    // Both wrappers must find their preset names when they wake, hence the batch.
    w.BeginAwakeBatch();
    auto* a = GameObject::Create("Plain");
    auto* plain = a->AddComponent<Sprite>();
    plain->SetSprite(atlas, "other");
    auto* pc = a->AddComponent<SpriteController>();
    pc->ENGLISH_CHANGE_FLG = true;
    pc->mDefTextureName = "btn";
    auto* b = GameObject::Create("Sliced");
    auto* sliced = b->AddComponent<SlicedSprite>();
    sliced->SetSprite(atlas, "other");
    auto* sc = b->AddComponent<SlicedSpriteController>();
    sc->mDefTextureName = "btn";  // ignored: the sliced wrapper reads the name shown
    w.EndAwakeBatch();
    Frames(1);
    // The name is built from the preset btn plus the suffix, although the sprite was showing
    // other.
    EXPECT_EQ(plain->SpriteName(), "btn_English");
    // The preset btn has been overwritten with the name on show.
    EXPECT_EQ(sc->mDefTextureName, "other");
    EXPECT_EQ(sliced->SpriteName(), "other");

    // Writing a sliced wrapper's name takes the new entry's borders.
    sc->SetTextureName("btn_English");
    EXPECT_FLOAT_EQ(sc->BorderLeft(), 6);
    // Only x is replaced; 100 is the height the sprite already had.
    sc->SetDimensionsX(120);
    EXPECT_EQ(sc->Dimensions(), Vector2(120, 100));
}

TEST_F(SpriteControllerTest, ChannelsScaleAndNamesWithoutAnAtlas) {
    auto* go = GameObject::Create("Sprite");
    auto* sprite = go->AddComponent<Sprite>();
    auto* ctrl = go->AddComponent<SpriteController>();
    EXPECT_EQ(ctrl->TextureName(), "");  // no atlas: empty, not a failure

    ctrl->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    // A channel setter reads the current colour, replaces one part and writes it back, so red,
    // blue and alpha survive.
    ctrl->SetColorG(0.9f);
    EXPECT_EQ(sprite->GetColor(), Color(0.1f, 0.9f, 0.3f, 0.4f));
    sprite->SetScale({2, 3, 4});
    ctrl->SetScaleX(5);
    EXPECT_EQ(sprite->GetScale(), Vector3(5, 3, 4));
    // The overloads treat z differently: a single number goes to x and y and leaves z at 4, while
    // a Vector2 also sets z to 0.
    ctrl->SetScale(7.0f);
    EXPECT_EQ(sprite->GetScale(), Vector3(7, 7, 4));
    ctrl->SetScale(Vector2(1, 2));
    EXPECT_EQ(sprite->GetScale(), Vector3(1, 2, 0));

    auto atlas = Atlas();
    // Giving the sprite an atlas also selects a picture, so a sprite that had no name now shows
    // one.
    ctrl->SetCollectionData(atlas);
    EXPECT_EQ(sprite->SpriteName(), "btn");  // entry 0
    // The size is the entry's pixels times the scale: 32 x 16 at scale 2 gives 64 x 32. Its z
    // stays 0 whatever the scale's z is.
    sprite->SetScale({2, 2, 1});
    EXPECT_EQ(ctrl->GetSize(), Vector3(64, 32, 0));
}

// Red sits in the lowest byte and alpha in the highest, so 0xFF0080FF reads as alpha FF, blue 00,
// green 80, red FF. Ties go to the even neighbour, which is why 1.5 and 2.5 both become 2.
TEST(Color32, PacksChannelsLowByteFirstRoundingHalfToEven) {
    struct Case {
        Color c;
        uint32_t packed;
    };
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, 0xFF0080FFu},  // 127.5 rounds to the even 128
        {{0, 0, 0, 0}, 0x00000000u},
        {{2, -1, 1, 0.5f}, 0x80FF00FFu},  // clamped; 127.5 again
        {{1.5f / 255.0f, 2.5f / 255.0f, 0, 1}, 0xFF000202u},  // 1.5 -> 2, 2.5 -> 2
    };
    for (const Case& c : cases) EXPECT_EQ(PackColor32(c.c), c.packed) << std::hex << c.packed;
    // Packing loses precision: green went in as 0.5 and comes back as 128/255, about 0.502.
    const Color back = UnpackColor32(0xFF0080FFu);
    EXPECT_EQ(back, Color(1, 128 / 255.0f, 0, 1));
}

TEST_F(SpriteControllerTest, ClippedRegionPartsKeepTheOthers) {
    auto* go = GameObject::Create("Gauge");
    auto* clipped = go->AddComponent<ClippedSprite>();
    clipped->SetSprite(Atlas(), "other");
    auto* ctrl = go->AddComponent<ClippedSpriteController>();
    // Width is written before x on purpose: if a setter rebuilt the whole region, the second call
    // would lose the 0.25. The untouched y and height stay at 0 and 1.
    ctrl->SetRegionW(0.25f);
    ctrl->SetRegionX(0.5f);
    EXPECT_EQ(clipped->ClipRegion(), Rect(0.5f, 0, 0.25f, 1));
    EXPECT_FLOAT_EQ(ctrl->GetSize().x, 8);  // a quarter of 32
}

TEST_F(SpriteControllerTest, FontScalableKeepsOneGlyphHeight) {
    auto* go = GameObject::Create("Text");
    auto* text = go->AddComponent<TextMesh>();
    // 8 is raised to 12, whereas the 64 set later is kept. Character size times font size stays
    // 12.8 in both cases, which keeps the glyphs equally tall.
    text->SetFontSize(8);
    go->AddComponent<FontScalable>();
    Frames(1);
    EXPECT_EQ(text->fontSize(), 12);
    EXPECT_FLOAT_EQ(text->characterSize(), 12.8f / 12.0f);
    // A font size changed later is picked up in the next frame, without adding the component
    // again: 12.8 / 64 = 0.2.
    text->SetFontSize(64);
    Frames(1);
    EXPECT_FLOAT_EQ(text->characterSize(), 12.8f / 64.0f);
}

TEST_F(SpriteControllerTest, LabelControllerShowsTheEnglishTextAndKeepsTheDefaults) {
    World& w = world();
    w.BeginAwakeBatch();
    auto* go = GameObject::Create("Caption");
    auto* text = go->AddComponent<TextMesh>();
    text->SetText("はい");
    text->SetCharacterSize(2);
    auto* ctrl = go->AddComponent<LabelController>();
    ctrl->ENGLISH_TEXT = "Yes";
    // No frame runs after this, so the English text must be in place as soon as the batch closes.
    // textDef and sizeDef hold the values found before the swap.
    w.EndAwakeBatch();
    EXPECT_EQ(text->text(), "Yes");
    EXPECT_EQ(ctrl->textDef, "はい");
    EXPECT_FLOAT_EQ(ctrl->sizeDef, 2);
    EXPECT_FLOAT_EQ(text->characterSize(), 2);  // a negative English size keeps the default
    ctrl->SetText("OK");
    EXPECT_EQ(ctrl->Text(), "OK");
}

TEST_F(SpriteControllerTest, ObjectControllerSetsTheStartVisibility) {
    auto* go = GameObject::Create("Hint");
    // Writing the field does not hide the object at once; it stays active until the first frame.
    go->AddComponent<ObjectController>()->mStartVisibleFlg = false;
    EXPECT_TRUE(go->activeSelf());
    Frames(1);
    EXPECT_FALSE(go->activeSelf());
}

// Frames of 1/64 s keep the fade's sums exact.
TEST(SpriteColorSetterTest, FadeInAtSpeedTwoReachesOneAfterHalfASecondAndStops) {
    eng::AppOptions o = testing_support::QuietOptions();
    o.frameTime = 1.0f / 64.0f;
    eng::Application app(o);
    auto* go = GameObject::Create("Fade");
    auto* sprite = go->AddComponent<Sprite>();
    auto* fade = go->AddComponent<SpriteColorSetter>();
    // The fade starts from alpha 0 and adds 2/64 = 1/32 each frame, so 31 frames give 31/32 and
    // the 32nd gives exactly 1.
    fade->FadeIn(2);
    EXPECT_EQ(sprite->alpha(), 0.0f);
    app.RunFrames(31);
    EXPECT_TRUE(fade->isFading);
    EXPECT_FLOAT_EQ(sprite->alpha(), 31.0f / 32.0f);
    app.RunFrames(1);  // 0.5 s
    EXPECT_EQ(sprite->alpha(), 1.0f);
    EXPECT_FALSE(fade->isFading);
    // Frames after the end must not push alpha past 1.
    app.RunFrames(5);
    EXPECT_EQ(sprite->alpha(), 1.0f);

    // The speed is signed, negative for fading out: -4/64 is -1/16 a frame, so 16 frames lead from
    // 1 to 0.
    fade->FadeOut(-4);
    app.RunFrames(16);
    EXPECT_EQ(sprite->alpha(), 0.0f);
    EXPECT_FALSE(fade->isFading);

    // Without a sprite there is nothing to fade.
    auto* bare = GameObject::Create("Bare")->AddComponent<SpriteColorSetter>();
    bare->FadeIn(1);
    EXPECT_FALSE(bare->isFading);
}
