/*
 * Edits the player's name and flag, with GameSaveData holding the values that count. For the name,
 * a click opens the keyboard, Update polls it and echoes the text, and once it closes the result
 * is filtered, saved and read back for display. For the flag, a click in the grid saves the number
 * and ShowFlag redraws it. The keyboard pointer is the editing state: while it is empty, Update
 * does nothing.
 */
#include "game/flow/ProfileScript.h"

#include "engine/scene/Colored.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioManager.h"
#include "game/flow/InputCheck.h"
#include "game/save/GameSaveData.h"

namespace game {

namespace {

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
}

// Text and tint are reached through separate interfaces, so a label that has only one of them gets
// only that part.
void Write(const eng::Ref<eng::Component>& label, const std::string& text, const eng::Color& color) {
    if (auto* t = dynamic_cast<eng::Texted*>(label.Get())) t->SetText(text);
    if (auto* c = dynamic_cast<eng::Colored*>(label.Get())) c->SetColor(color);
}

}  // namespace

bool ProfileScript::IsBlankSpace() const {
    const auto* t = dynamic_cast<const eng::Texted*>(nameText.Get());
    // A missing label counts as blank, which keeps the title's OK button from accepting the panel.
    if (!t) return true;
    return t->GetText().empty() || t->GetText() == PLACEHOLDER;
}

// Looks at single bytes and knows just these four characters as blank. Empty text passes as well,
// since the loop finds nothing against it.
bool ProfileScript::IsWhiteSpaceOnly(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

int ProfileScript::ShownCountry() const {
    const int no = GameSaveData::GetPlayerCountry();
    // With 20 buttons a saved 19 is kept, while 20 and -1 become 0. An empty button list also
    // gives 0.
    return no >= 0 && no < static_cast<int>(nationalFlagButton.size()) ? no : 0;
}

void ProfileScript::Awake() {
    if (selectNationalFlagDialog) selectNationalFlagDialog->SetActive(false);
}

void ProfileScript::Refresh() {
    ShowName(GameSaveData::GetPlayerName());
    ShowFlag(ShownCountry());
}

// While typing, "Ann" shows as "Ann|" and the title's label is left alone. Otherwise a blank name
// puts the half-transparent placeholder in the panel but an empty text on the title.
void ProfileScript::ShowName(const std::string& name, bool typing) {
    const bool blank = !typing && IsWhiteSpaceOnly(name);
    const std::string shown = typing ? name + "|" : (blank ? PLACEHOLDER : name);
    const eng::Color color = blank ? eng::Color(1, 1, 1, 0.5f) : eng::Color::White();
    Write(nameText, shown, color);
    if (!typing) Write(titleNameText, blank ? "" : name, eng::Color::White());
}

void ProfileScript::ShowFlag(int no) {
    const std::string sprite = FLAG_SPRITE + std::to_string(no);
    if (eng::Sprite* flag = nationalFlagSprite.Get()) flag->SetSprite(sprite);
    if (eng::Sprite* flag = titleFlagSprite.Get()) flag->SetSprite(sprite);
    eng::GameObject* frame = nationalFlagSelectFlame.Get();
    // The sprites are already set by now; only the selection frame needs a button that exists.
    if (!frame || no < 0 || no >= static_cast<int>(nationalFlagButton.size()) || !nationalFlagButton[no]) return;
    // The frame is centred on its new parent in x and y, while its own depth is read before the
    // move and kept.
    const float z = frame->transform()->LocalPosition().z;
    frame->transform()->SetParent(nationalFlagButton[no]->transform(), false);
    frame->transform()->SetLocalPosition({0, 0, z});
    frame->transform()->SetLocalScale({1, 1, 1});
}

void ProfileScript::ClickPlayerNameButton() {
    PlayButtonSound();
    keyboard = eng::TouchScreenKeyboard::Open(GameSaveData::GetPlayerName(), eng::TouchScreenKeyboardType::NamePhonePad,
                                              false, false, false, false, "", NAME_LIMIT);
    if (InputCheck* check = inputCheck.Get()) check->InputStart();
}

void ProfileScript::Update() {
    if (!keyboard) return;
    if (keyboard->active()) {
        // A desktop shows no keyboard of its own: the label shows what is typed.
        ShowName(keyboard->text(), true);
        return;
    }
    // Cancelled or closed without Done: the saved name stays.
    if (keyboard->status() == eng::TouchScreenKeyboard::Status::Done && keyboard->text() != KEYBOARD_SENTINEL) {
        std::string name = keyboard->text();
        // Filtered before the blank test, so a name that the filter reduces to spaces is saved as
        // empty too.
        if (InputCheck* check = inputCheck.Get()) name = check->Filter(name);
        if (IsWhiteSpaceOnly(name)) name.clear();
        GameSaveData::SetPlayerName(name, true);
        keyboard->SetText(KEYBOARD_SENTINEL);
    }
    // Cleared after a cancelled edit as well as a finished one, because both leave through here.
    InputCheck::EditingFlg = false;
    // Read back from the save, so a cancelled edit loses its typed text and the cursor mark.
    ShowName(GameSaveData::GetPlayerName());
    // The keyboard cuts the sentinel to the name's six characters, so it could
    // not tell a taken result from a new one: the result is taken once and the
    // keyboard let go.
    keyboard.reset();
}

void ProfileScript::ClickNationalFlag() {
    PlayButtonSound();
    if (selectNationalFlagDialog) selectNationalFlagDialog->SetActive(true);
}

void ProfileScript::ClickSelectNationalFlag(int no) {
    if (no < 0 || no >= static_cast<int>(nationalFlagButton.size())) return;
    PlayButtonSound();
    GameSaveData::SetPlayerCountry(no, true);
    if (selectNationalFlagDialog) selectNationalFlagDialog->SetActive(false);
    ShowFlag(ShownCountry());
}

void ProfileScript::CloseSelectNationalFlagDialog() {
    if (selectNationalFlagDialog) selectNationalFlagDialog->SetActive(false);
}

}  // namespace game
