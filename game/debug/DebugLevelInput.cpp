/*
 * Collects up to five digits in typed_ and, on OK, turns them into the saved level. Update passes
 * key presses to the same Click methods that serve the pad, so both routes meet the same checks
 * and sounds. Each edit of typed_ is followed by ShowTyped, which copies it to the label.
 */
#include "game/debug/DebugLevelInput.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/core/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/save/GameSaveData.h"

namespace game {

namespace {

void Sound(AudioManager::SE_INDEX se) {
    if (AudioManager* a = AudioManager::Instance()) a->SePlay(se);
}

// The digit a number key types, or -1.
int DigitKey() {
    using eng::Input;
    using eng::KeyCode;
    // Adding d relies on each row of key codes being consecutive. If two digits go down in one
    // frame, the lower one is returned and the other is lost.
    for (int d = 0; d <= 9; ++d) {
        const auto alpha = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + d);
        const auto pad = static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + d);
        if (Input::GetKeyDown(alpha) || Input::GetKeyDown(pad)) return d;
    }
    return -1;
}

}  // namespace

DebugLevelInput* DebugLevelInput::Instance() { return eng::FindObjectOfType<DebugLevelInput>(true); }

void DebugLevelInput::Show() {
    // Calling this while the dialog is open keeps the digits already typed.
    if (IsOpen()) return;
    typed_.clear();
    ShowTyped();
    Open();
}

void DebugLevelInput::ShowTyped() {
    if (eng::Label* l = numberText.Get()) l->SetText(typed_);
}

void DebugLevelInput::ClickDigit(int digit) {
    if (!IsBtnActive() || digit < 0 || digit > 9) return;
    // With no leading zero and at most five digits, a non-empty typed_ is 1 to 99999: pressing 0
    // then 7 gives "7".
    if (typed_.size() >= MAX_DIGITS || (typed_.empty() && digit == 0)) {
        Sound(AudioManager::SE_INDEX::CANCEL);
        return;
    }
    Sound(AudioManager::SE_INDEX::BUTTON_COMMON);
    typed_.push_back(static_cast<char>('0' + digit));
    ShowTyped();
}

void DebugLevelInput::ClickDelete() {
    if (!IsBtnActive()) return;
    Sound(AudioManager::SE_INDEX::BUTTON_COMMON);
    if (!typed_.empty()) typed_.pop_back();
    ShowTyped();
}

void DebugLevelInput::ClickOK() {
    if (!IsBtnActive()) return;
    if (typed_.empty()) {
        Sound(AudioManager::SE_INDEX::CANCEL);
        return;
    }
    Sound(AudioManager::SE_INDEX::BUTTON_COMMON);
    // The conversion cannot throw here, since typed_ holds one to five digits.
    const int level = std::stoi(typed_);
    // A debug run may set the level lower as well as higher.
    GameSaveData::SetHighLevel(level, true);
    std::string line = "debug: level ";
    line += std::to_string(GameSaveData::GetHighLevel());
    eng::Log::Info(line);
    Close();
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::TITLE);
}

void DebugLevelInput::ClickCancel() {
    if (!IsBtnActive()) return;
    Sound(AudioManager::SE_INDEX::BUTTON_COMMON);
    Close();
}

void DebugLevelInput::Update() {
    if (!IsBtnActive()) return;
    using eng::Input;
    using eng::KeyCode;
    // Digits come before Enter, so a digit pressed in the same frame still counts.
    if (const int d = DigitKey(); d >= 0) ClickDigit(d);
    if (Input::GetKeyDown(KeyCode::Backspace)) ClickDelete();
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) ClickOK();
}

}  // namespace game
