#include <gtest/gtest.h>

#include "content/bonus/BonusData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/flow/InputCheck.h"
#include "support/Headless.h"

using game::InputCheck;

namespace {
const std::vector<std::string>& Words() {
    const content::bonus::BonusData* data = content::bonus::GameBonusData();
    static const std::vector<std::string> none;
    return data ? data->nameFilterWords : none;
}
std::string Filter(std::string_view s) { return InputCheck::Filter(s, Words(), InputCheck::EN_OK_WORD); }
}  // namespace

TEST(NameFilter, CutsListedWordsWhiteSpaceAndForeignCharacters) {
    ASSERT_FALSE(Words().empty());
    const std::pair<const char*, const char*> cases[] = {
        {"   ", ""},                      // three spaces: no name at all
        {"Ken Ito", "KenIto"},            // the space between two words goes, the words join
        {"Kenケン", "Ken"},                // Japanese script is not among the plain characters
        {"abfuckcd", "abcd"},             // a listed word inside a longer text is cut out
        {"ばかMika", "Mika"},
        {"a\tb\nc", "abc"},
        {"x@y#1!", "x@y#1!"},             // the at sign and the symbols stay
        {"Émile", "mile"},
        {"FUCK", "FUCK"},                 // matching is exact, as written in the list
        {"fufuckck", "fuck"},             // one pass per word: what a cut joins is not looked at again
        {"/*-+,.!\"#%&'()=~|^\\[]:;_<>?@", "/*-+,.!\"#%&'()=~|^\\[]:;_<>?@"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Filter(in), out) << '"' << in << '"';
    EXPECT_EQ(InputCheck::EN_OK_WORD.size(), 90u);
}

class NameFilterField : public testing_support::HeadlessTest {};

TEST_F(NameFilterField, CheckCleansTheFieldAndEndsTheEdit) {
    auto* label = eng::GameObject::Create("Field")->AddComponent<eng::Label>();
    label->SetText("Ai Ko");
    auto* check = label->gameObject()->AddComponent<InputCheck>();
    check->text = label;
    check->delWord = Words();
    Frames(1);
    EXPECT_EQ(check->defaultText, "Ai Ko");
    check->InputStart();
    EXPECT_TRUE(InputCheck::EditingFlg);
    label->SetText("Mi ka猫");
    check->Check();
    EXPECT_EQ(label->text(), "Mika");
    EXPECT_FALSE(InputCheck::EditingFlg);
}
