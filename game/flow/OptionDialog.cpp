/*
 * Shows the sound and vibration settings and applies changes as they are clicked. OpenDialog
 * copies the current flags into the fields and button pictures, and ClickToggleButton flips the
 * effects or vibration field, redraws its button and passes the new value on. The click handlers
 * first ask IsBtnActive, so a click that comes while it is false does nothing and makes no sound.
 */
#include "game/flow/OptionDialog.h"

#include "engine/platform/Device.h"
#include "game/core/AudioManager.h"
#include "game/flow/Veltrano.h"
#include "game/save/GameSaveData.h"
#include "game/ui/DM.h"

namespace game {

namespace {
void ClickSound() {
    if (AudioManager* a = AudioManager::Instance()) a->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
}
}  // namespace

void OptionDialog::Awake() {
    // One handler serves the three switches: the lambda keeps the button's type and a reference to
    // the dialog, which is tested when the click arrives. A button missing from the scene data is
    // skipped.
    auto bind = [this](const eng::Ref<SpriteButtonController>& b, ButtonType type) {
        if (SpriteButtonController* button = b.Get())
            button->AddClickEvent([self = eng::Ref<OptionDialog>(this), type] {
                if (OptionDialog* d = self.Get()) d->ClickToggleButton(type);
            });
    };
    bind(bgmButton, BGM);
    bind(seButton, SE);
    bind(vibeButton, VIBE);
}

void OptionDialog::OpenDialog() {
    // Loaded before opening, so the dialog never opens with the pictures of an earlier visit.
    LoadParams();
    Open();
}

void OptionDialog::LoadParams() {
    AudioManager* audio = AudioManager::Instance();
    // Without an AudioManager both sound switches show as off.
    isBgmPlay = audio && audio->IsBgmFlg();
    isSePlay = audio && audio->IsSeFlg();
    isVibe = GameSaveData::IsPlayVibe();
    ChangeButtonSprite(bgmButton.Get(), isBgmPlay);
    ChangeButtonSprite(seButton.Get(), isSePlay);
    ChangeButtonSprite(vibeButton.Get(), isVibe);
}

void OptionDialog::ChangeButtonSprite(SpriteButtonController* button, bool flg) {
    if (button) button->SetTextureName(flg ? PAD_ON : PAD_OFF);
}

void OptionDialog::ClickToggleButton(ButtonType btnType) {
    if (!IsBtnActive()) return;
    switch (btnType) {
        case VIBE:
            // Without vibration support the flag and the saved value stay as they are, and a
            // message box with an empty callback tells the player.
            if (eng::Device::SupportsVibration()) {
                isVibe = !isVibe;
                ChangeButtonSprite(vibeButton.Get(), isVibe);
                GameSaveData::SetVibe(isVibe ? 1 : 0, true);
            } else if (DM* dm = DM::Instance()) {
                dm->OpenDialog({DM::PARAM_LIST::DIALOG_TEXT, std::string("Your device\nis not supported."),
                                DM::PARAM_LIST::CALL_BACK, DM::Callback([] {})});
            }
            break;
        case SE:
            isSePlay = !isSePlay;
            ChangeButtonSprite(seButton.Get(), isSePlay);
            if (AudioManager* a = AudioManager::Instance()) {
                a->SetSeFlg(isSePlay ? 1 : 0);
                // The flag is set first, then effects that are already playing are stopped.
                if (!isSePlay) a->SeStop(AudioManager::SE_INDEX::MAX_NUM);
            }
            break;
        case BGM:
        case VOICE:
            break;
    }
    // Last, so that switching effects off is silent and switching them on sounds.
    ClickSound();
}

void OptionDialog::ClickCloseBtn() {
    if (!IsBtnActive()) return;
    Close();
    ClickSound();
}

// Deciding is the same as closing: switches take effect when clicked, so no change is waiting to
// be confirmed.
void OptionDialog::ClickDesideBtn() { ClickCloseBtn(); }

void OptionDialog::ClickPrivacyBtn() {
    if (!IsBtnActive()) return;
    if (Veltrano* v = Veltrano::Instance()) v->ShowPrivacyPolicy();
    ClickSound();
}

}  // namespace game
