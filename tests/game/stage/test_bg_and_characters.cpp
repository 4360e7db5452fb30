/*
 * Exercises the background catalogue, the object that shows one of its pictures, and the splitting
 * of text into visible characters. The fixture registers two backdrop templates and fills a
 * manager with ten entries that alternate between them; tests look up an entry's template name by
 * number and pass that name on to be shown under an anchor. A counter in the template builder
 * reveals whether a backdrop was built again or reused. The text tests stand apart and need
 * neither engine nor catalogue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCollection.h"
#include "game/stage/BGListManager.h"
#include "game/stage/BackGroundObj.h"
#include "game/stage/CutomCharacterList.h"
#include "support/Headless.h"

using namespace eng;
using game::BackGroundObj;
using game::BGListManager;
using game::CutomCharacterList;
using testing_support::HeadlessTest;

namespace {

// Global because the templates are registered as a plain function, which has no fixture to count
// in. It is not reset between tests, so a test that reads it sets it to 0 first.
int gBackdropsBuilt = 0;

GameObject* BuildBackdrop(Transform* parent) {
    ++gBackdropsBuilt;
    GameObject* root = GameObject::Create("Backdrop", parent);
    root->AddComponent<MeshRenderer>()->mesh = Mesh::Plane(10, 10);
    return root;
}

class BGCatalogueTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Templates::Register("TestBackdrop_A", BuildBackdrop);
        Templates::Register("TestBackdrop_B", BuildBackdrop);
        atlas = SpriteCollection::Create("test_bg", 64, 64,
                                         {{"icon_a", 0, 0, 16, 16}, {"preview_a", 16, 0, 16, 32}, {"icon_b", 32, 0, 8, 8},
                                          {"preview_b", 40, 0, 8, 8}});
        manager = GameObject::Create("BGListManager")->AddComponent<BGListManager>();
        // Even entries use backdrop A and odd ones B, the price is 500 times the number, and
        // entries from 5 up are daily bonuses. Entry 3 is therefore B, costs 1500 and is no bonus.
        for (int i = 0; i < 10; ++i) {
            const bool a = i % 2 == 0;
            manager->BGList.push_back({a ? "TestBackdrop_A" : "TestBackdrop_B", 500 * i, false, i >= 5,
                                       {atlas, a ? "preview_a" : "preview_b"}, {atlas, a ? "icon_a" : "icon_b"}});
        }
        manager->bossMaterial = {"TestBackdrop_B"};
    }
    std::shared_ptr<SpriteCollection> atlas;
    BGListManager* manager = nullptr;
};

TEST_F(BGCatalogueTest, LookupsAndGuards) {
    EXPECT_EQ(manager->GetPrice(3), 1500);
    EXPECT_FALSE(manager->IsDailyBonus(4));
    EXPECT_TRUE(manager->IsDailyBonus(9));
    // The flag chooses the picture: true for the preview, false for the icon.
    EXPECT_EQ(manager->GetSprite(1, true).name, "preview_b");
    EXPECT_EQ(manager->GetSprite(1, false).name, "icon_b");
    EXPECT_EQ(manager->GetBossMaterial(0), "TestBackdrop_B");
    // A stored selection outside the catalogue shows background 0 instead of
    // reading past the list.
    for (int bad : {-1, 10, 1000}) {
        // Captured anew for each number, so the message has to name the number just asked for.
        // Entry 0 costs 500 * 0 = 0 and is no daily bonus, so the answers expected here are also
        // those of entry 0.
        testing::internal::CaptureStderr();
        EXPECT_EQ(manager->GetMaterial(bad), "TestBackdrop_A");
        EXPECT_EQ(manager->GetPrice(bad), 0);
        EXPECT_FALSE(manager->IsDailyBonus(bad));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("番号が存在しません！ --> " + std::to_string(bad)),
                  std::string::npos);
    }
}

TEST_F(BGCatalogueTest, ShopOrder) {
    std::vector<int> plain = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(manager->GetBackGroundOrder(), plain);
    // After 2 come 9 and then 7, in the order given. The walk then goes on with 3 and leaves out
    // both when it gets to them.
    manager->skinOrderInsertData = {{2, {9, 7}}};
    EXPECT_EQ(manager->GetBackGroundOrder(), (std::vector<int>{0, 1, 2, 9, 7, 3, 4, 5, 6, 8}));
    // Asked twice on purpose: the first call must not leave behind used-up working data that
    // changes the second.
    EXPECT_EQ(manager->GetBackGroundOrder(), (std::vector<int>{0, 1, 2, 9, 7, 3, 4, 5, 6, 8}));
    // The answer is the position of the matching exception in the insert data, not a background
    // number; -1 means there is none.
    EXPECT_EQ(manager->CheckOrderInsertData(2), 0);
    EXPECT_EQ(manager->CheckOrderInsertData(-1), -1);
}

TEST_F(BGCatalogueTest, BackdropsAreBuiltOnceAndSwapped) {
    Transform* anchor = GameObject::Create("BackGroundAnchor")->transform();
    // The counter may hold builds from earlier tests.
    gBackdropsBuilt = 0;
    GameObject* a = manager->ShowBackGround(anchor, manager->GetMaterial(0));
    ASSERT_NE(a, nullptr);
    GameObject* b = manager->ShowBackGround(anchor, manager->GetBossMaterial(0));
    ASSERT_NE(b, nullptr);
    // Showing B hides A without destroying it, so A can be brought back later.
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // Entry 2 is even and names backdrop A again, so the very object built for entry 0 must
    // return.
    EXPECT_EQ(manager->ShowBackGround(anchor, manager->GetMaterial(2)), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // Three successful calls, but two distinct backdrops: both were built once and both are still
    // children of the anchor.
    EXPECT_EQ(gBackdropsBuilt, 2);
    EXPECT_EQ(anchor->ChildCount(), 2);

    // An unknown backdrop hides the others and says so.
    testing::internal::CaptureStderr();
    EXPECT_EQ(manager->ShowBackGround(anchor, "NoSuchBackdrop"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("NoSuchBackdrop"), std::string::npos);
}

TEST_F(BGCatalogueTest, BackGroundObjShowsOnePicture) {
    GameObject* go = GameObject::Create("BackGroundObj");
    // The object is not handed a manager, yet it must show catalogue pictures, so it has to find
    // the one the fixture created.
    auto* obj = go->AddComponent<BackGroundObj>();
    obj->preview = GameObject::Create("Preview", go->transform())->AddComponent<Sprite>();
    obj->icon = GameObject::Create("Icon", go->transform())->AddComponent<Sprite>();

    // Entry 3 is odd, so its preview is preview_b. Just one of the two sprites may be enabled at a
    // time.
    obj->SetDataIndex(3, true);
    EXPECT_TRUE(obj->preview->enabled());
    EXPECT_FALSE(obj->icon->enabled());
    EXPECT_EQ(obj->preview->SpriteName(), "preview_b");

    // Going from preview to icon has to turn the first sprite off as well as the second on. Entry
    // 4 is even and gives icon_a.
    obj->SetDataIndex(4, false);
    EXPECT_FALSE(obj->preview->enabled());
    EXPECT_TRUE(obj->icon->enabled());
    EXPECT_EQ(obj->icon->SpriteName(), "icon_a");

    obj->SetScale(0.006f);
    // Checking z shows that the scale is applied to depth too, not just to width and height.
    EXPECT_FLOAT_EQ(go->transform()->LocalScale().z, 0.006f);
}

TEST(CutomCharacterListTest, TextElements) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        V elements;
    };
    // An element is what a reader sees as one character, which may span several code points. The
    // byte 0xFF is not valid UTF-8 and comes back as U+FFFD (EF BF BD), so joining the elements
    // does not always restore the input.
    const Case cases[] = {
        {"abc", {"a", "b", "c"}},
        {"", {}},
        // An emoji beyond the basic plane (a surrogate pair in UTF-16) is one element.
        {"a\xF0\x9F\x98\x80z", {"a", "\xF0\x9F\x98\x80", "z"}},
        // e + combining acute, then a kana with its combining voicing mark.
        {"e\xCC\x81\xE3\x81\x8B\xE3\x82\x99", {"e\xCC\x81", "\xE3\x81\x8B\xE3\x82\x99"}},
        // A family joined by zero-width joiners; a thumbs-up with a skin tone.
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
         {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"}},
        // Two flags side by side; a keycap; CR LF.
        {"\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8", {"\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5", "\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8"}},
        {"1\xEF\xB8\x8F\xE2\x83\xA3!", {"1\xEF\xB8\x8F\xE2\x83\xA3", "!"}},
        {"a\r\nb", {"a", "\r\n", "b"}},
        // Hangul jamo L V T build one syllable.
        {"\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8x", {"\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", "x"}},
        // A stray byte is a character of its own.
        {"a\xFF" "b", {"a", "\xEF\xBF\xBD", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CutomCharacterList::SplitTextElements(c.text), c.elements) << c.text;
}

TEST(CutomCharacterListTest, CheckCanUseCharacter) {
    CutomCharacterList list;
    list.customFont = "ABCabc123\xF0\x9F\x98\x80";  // ... and one emoji
    // The code point overload answers yes or no. The string overload returns the position of the
    // first element found in customFont, or -1 when there is none, so 0 means a match and not a
    // failure.
    EXPECT_TRUE(list.CheckCanUseCharacter(U'a'));
    EXPECT_FALSE(list.CheckCanUseCharacter(U'z'));
    EXPECT_TRUE(list.CheckCanUseCharacter(U'\U0001F600'));

    EXPECT_EQ(list.CheckCanUseCharacter("a"), 0);
    EXPECT_EQ(list.CheckCanUseCharacter("z"), -1);
    EXPECT_EQ(list.CheckCanUseCharacter(""), -1);
    // x and y are not in the font, and B is, at position 2.
    EXPECT_EQ(list.CheckCanUseCharacter("xyB"), 2);
    // The emoji counts as one element, so what follows it is at position 2.
    EXPECT_EQ(list.CheckCanUseCharacter("\xF0\x9F\x98\x81\xF0\x9F\x98\x82" "C"), 2);
    EXPECT_EQ(list.CheckCanUseCharacter("\xF0\x9F\x98\x80"), 0);
    // textInfo holds the elements of the latest string and does not grow from call to call. The
    // emoji is four bytes long but counts as one element.
    EXPECT_EQ(list.textInfo.size(), 1u);
    // An accented letter is not the bare letter.
    EXPECT_EQ(list.CheckCanUseCharacter("a\xCC\x81"), -1);
}

}  // namespace
