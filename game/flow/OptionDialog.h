// The settings dialog: switches for sound effects, music and vibration, and the
// privacy-policy button. The switches are read from the store each time it opens.
#pragma once

#include <string>

#include "game/ui/SimpleDialogBase.h"
#include "game/ui/SpriteButtonController.h"

namespace game {

class OptionDialog : public SimpleDialogBase {
public:
    enum ButtonType { BGM = 0, SE = 1, VOICE = 2, VIBE = 3 };

    static inline const std::string PAD_ON = "on_button";
    static inline const std::string PAD_OFF = "off_button";

    eng::Ref<SpriteButtonController> bgmButton;
    eng::Ref<SpriteButtonController> seButton;
    eng::Ref<SpriteButtonController> vibeButton;
    bool isBgmPlay = false;
    bool isSePlay = false;
    bool isVibe = false;

    void OpenDialog();
    void LoadParams();
    void ChangeButtonSprite(SpriteButtonController* button, bool flg);
    void ClickToggleButton(ButtonType btnType);
    void ClickCloseBtn();
    void ClickDesideBtn();
    void ClickPrivacyBtn();

protected:
    void Awake() override;
};

}  // namespace game
