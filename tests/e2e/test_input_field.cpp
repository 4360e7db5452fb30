// The tappable text field, in the running game: a tap opens the keyboard, the
// confirmed text is cleaned (undrawable characters, the length limit with
// half-width katakana at half weight, the banned words), a cancel restores the
// text the field had.
#include <gtest/gtest.h>

#include "content/bonus/BonusData.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICamera.h"
#include "game/stage/CutomCharacterList.h"
#include "game/ui/InputFieldCustom.h"
#include "support/GameE2E.h"

using game::InputFieldCustom;

namespace {

// Drives an InputFieldCustom with scripted touches and keys inside the booted game. SetUp builds a
// field whose callbacks write into the fixture's members, so a test steps some frames and then
// compares those members with the field and its label. Confirm carries typed text the whole way:
// tap, empty the keyboard, type, Return. The open and disable flags are static and shared by all
// fields, which is why TearDown resets them. The rules test at the end calls static functions and
// needs no boot.
class InputFieldE2E : public testing_support::GameE2ETest {
protected:
    void SetUp() override {
        GameE2ETest::SetUp();
        Boot({2026, 3, 14, 12, 0, 0}, [] { eng::Prefs::SetString("PREF_NEXT_PRESENT_DAY_TIME", "2999/01/01 00:00:00"); });
        field = MakeField({375, 900});
    }
    void TearDown() override {
        InputFieldCustom::isOpenAnyKeyboard = false;
        InputFieldCustom::allDisableFlg = false;
        GameE2ETest::TearDown();
    }
    // A field in front of everything, at an interface position.
    InputFieldCustom* MakeField(eng::Vector2 at) {
        eng::GameObject* go = eng::GameObject::Create("Field");
        go->SetLayer(eng::Layer::UI);
        go->transform()->SetPosition({at.x, at.y, -40});
        // A second call repoints label to the newer field, and that field's callbacks write to the
        // same members, so finish with the first field's label before making another.
        label = go->AddComponent<eng::Label>();
        label->SetText("start");
        go->AddComponent<eng::BoxCollider>()->size = {300, 90, 1};
        auto* f = go->AddComponent<InputFieldCustom>();
        f->inputText = label;
        f->delWord = InputFieldCustom::BannedWords(content::bonus::GameBonusData()->nameFilterWords);
        f->OnInputStart = [this] { starts++; };
        f->OnInputDone = [this](const std::string& t) { done = t; };
        f->OnInputCancel = [this](const std::string& t) { cancelled = t; };
        f->OnInputComplete = [this](const std::string& t) { completed = t; };
        Frames(1);
        return f;
    }
    eng::Vector2 Screen(eng::Vector2 p) {
        const eng::Vector3 s = eng::UICamera::Find()->camera()->WorldToScreenPoint({p.x, p.y, 0});
        return {s.x, s.y};
    }
    void TapField() {
        eng::InputScript::BeginTouch(++finger, Screen({375, 900}));
        Frames(2);
        eng::InputScript::EndTouch(finger);
        Frames(2);
    }
    // Opens the field, clears what the keyboard holds, types and confirms.
    void Confirm(const std::string& typed) {
        TapField();
        // Checked before the next line uses the keyboard. A failure returns from Confirm alone;
        // the calling test runs on.
        ASSERT_TRUE(field->isOpen);
        field->keyboard->SetText("");
        eng::InputScript::TypeText(typed);
        eng::InputScript::TapKey(eng::KeyCode::Return);
        Frames(3);
        ASSERT_FALSE(field->isOpen);
    }

    InputFieldCustom* field = nullptr;
    eng::Label* label = nullptr;
    int starts = 0;
    std::string done, cancelled, completed;
};

TEST_F(InputFieldE2E, ATapOnTheFieldOpensTheKeyboardAndOneThatLeavesItDoesNot) {
    eng::InputScript::BeginTouch(++finger, Screen({375, 900}));
    Frames(2);
    // The finger ends 400 units away from the field's centre, far outside a collider 90 units
    // high, so lifting it there must not open anything.
    eng::InputScript::MoveTouch(finger, Screen({375, 500}));
    Frames(2);
    eng::InputScript::EndTouch(finger);
    Frames(2);
    EXPECT_FALSE(field->isOpen);
    EXPECT_EQ(starts, 0);

    TapField();
    ASSERT_TRUE(field->isOpen);
    EXPECT_TRUE(InputFieldCustom::isOpenAnyKeyboard);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(field->keyboard->text(), "start");
    EXPECT_EQ(field->keyboard->textPlaceholder(), "名前を入力してください");
    // While it is open no other field opens its keyboard.
    InputFieldCustom* other = MakeField({375, 300});
    // Called directly, without a tap, so the refusal comes from isOpenAnyKeyboard and not from a
    // touch that missed.
    other->OpenKeyboard();
    EXPECT_FALSE(other->isOpen);
}

TEST_F(InputFieldE2E, ConfirmedTextIsLimitedWithHalfWidthKatakanaAtHalfWeight) {
    // Full-width and Latin characters weigh 1, half-width katakana 0.5: twelve katakana make 6 and
    // stay, a thirteenth would make 6.5 and is cut.
    field->characterLimit = 6;
    field->canUseCharacter = [](std::string_view) { return true; };
    const struct {
        const char* typed;
        const char* kept;
        float weight;
    } cases[] = {
        {"ＡＢＣＤＥＦＧＨ", "ＡＢＣＤＥＦ", 6},                // eight full-width: the first six
        {"ｱｲｳｴｵｶｷｸｹｺｻｼ", "ｱｲｳｴｵｶｷｸｹｺｻｼ", 6},    // twelve half-width katakana fit exactly
        {"ｱｲｳｴｵｶｷｸｹｺｻｼｽ", "ｱｲｳｴｵｶｷｸｹｺｻｼ", 6},
        {"abcdefgh", "abcdef", 6},
        {"a b c", "abc", 3},  // spaces are banned entries: they come back without them
    };
    for (const auto& c : cases) {
        Confirm(c.typed);
        EXPECT_EQ(field->Text(), c.kept) << c.typed;
        EXPECT_EQ(done, c.kept);
        EXPECT_EQ(completed, c.kept);
        EXPECT_EQ(label->text(), c.kept);
    }
    EXPECT_EQ(field->CheckCharacterLimit("ｱｲｳ"), "ｱｲｳ");
    EXPECT_FLOAT_EQ(field->characterNum, 1.5f);
}

TEST_F(InputFieldE2E, UndrawableCharactersAndBannedWordsGo) {
    // The label font's own list: no Japanese script.
    field->canUseCharacter = [](std::string_view e) {
        // A result of 0 means the character can be used; without a list every character is
        // refused.
        auto* list = game::CutomCharacterList::Instance();
        return list && list->CheckCanUseCharacter(e) == 0;
    };
    Confirm("abcあd");
    EXPECT_EQ(field->Text(), "abcd");
    EXPECT_TRUE(field->IsCanNotUseCharcterIncude());
    // With deletion off, the mark takes the place of the refused character instead of closing the
    // gap.
    field->isCanNotUseCharacterAutoDelete = false;
    Confirm("abcあd");
    EXPECT_EQ(field->Text(), "abc" + InputFieldCustom::CAN_NOT_USE_MARK + "d");

    // With no filter set nothing counts as undrawable, so the flag from the previous confirm goes
    // back to false, while the two banned words still vanish and leave x, x and y.
    field->canUseCharacter = nullptr;
    Confirm("xfuckxうんちy");
    EXPECT_EQ(field->Text(), "xxy");
    EXPECT_FALSE(field->IsCanNotUseCharcterIncude());
}

TEST_F(InputFieldE2E, CancelRestoresTheTextTheFieldHadWhenItOpened) {
    TapField();
    ASSERT_TRUE(field->isOpen);
    // Alters the label behind the open keyboard, so getting "start" back proves the text was kept
    // at opening rather than read from the label.
    label->SetText("changed meanwhile");
    eng::InputScript::TypeText("zzz");
    Frames(2);
    eng::InputScript::TapKey(eng::KeyCode::Escape);
    Frames(3);
    EXPECT_FALSE(field->isOpen);
    EXPECT_FALSE(InputFieldCustom::isOpenAnyKeyboard);
    EXPECT_EQ(cancelled, "start");
    EXPECT_EQ(label->text(), "start");
    EXPECT_TRUE(done.empty());

    int refused = 0;
    field->OnInputOpenCancel = [&] { refused++; };
    field->SetDisableFlg(true);
    TapField();
    EXPECT_FALSE(field->isOpen);
    EXPECT_EQ(refused, 1);
}

}  // namespace

TEST(InputFieldRules, BlankOnlyMeansSpacesOrIdeographicSpaces) {
    const std::pair<const char*, bool> cases[] = {{"", true}, {"   ", true}, {"\u3000 \u3000", true}, {" a ", false}, {"\t", false}};
    for (auto [text, blank] : cases) EXPECT_EQ(InputFieldCustom::CheckBlankOnly(text), blank) << '"' << text << '"';
    // Three entries go in and five come out: the two words are appended after the caller's, at
    // index 3 and 4.
    const auto words = InputFieldCustom::BannedWords({"\n", "\t", " "});
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words[3], "うんち");
    EXPECT_EQ(words[4], "ウンチ");
}
