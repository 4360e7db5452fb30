// The title's profile panel: the player's name, typed on the platform's text
// input (the phone's keyboard, or a physical one in a window), at most six
// characters and cleaned by the name filter; and the player's country flag,
// picked from a grid. Both are saved the moment they change.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/TouchScreenKeyboard.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"

namespace game {

class InputCheck;

class ProfileScript : public eng::Behaviour {
public:
    static inline const std::string PLACEHOLDER = "Player Name";
    // What the keyboard is set to once its result has been taken.
    static inline const std::string KEYBOARD_SENTINEL = "AAAAAAAAAA";
    static inline const std::string FLAG_SPRITE = "NationalFlag_";
    static constexpr int NAME_LIMIT = 6;

    // Scene data. The name label is a text component that can be tinted.
    eng::Ref<eng::Component> nameText;
    eng::Ref<eng::Sprite> nationalFlagSprite;
    eng::Ref<eng::GameObject> selectNationalFlagDialog;
    // One button per flag, in flag-number order.
    std::vector<eng::Ref<eng::GameObject>> nationalFlagButton;
    eng::Ref<eng::GameObject> nationalFlagSelectFlame;
    // The filter a typed name goes through.
    eng::Ref<InputCheck> inputCheck;
    // The title's profile control shows the same flag and name (optional).
    eng::Ref<eng::Sprite> titleFlagSprite;
    eng::Ref<eng::Component> titleNameText;

    // The open keyboard, or none.
    std::shared_ptr<eng::TouchScreenKeyboard> keyboard;

    // The label shows no name: empty, or the placeholder.
    bool IsBlankSpace() const;
    // Empty or nothing but spaces, tabs and line breaks.
    static bool IsWhiteSpaceOnly(std::string_view text);
    // The flag shown for a saved country: flag 0 when the number names no flag.
    int ShownCountry() const;
    bool IsEditing() const { return keyboard && keyboard->active(); }

    void ClickPlayerNameButton();
    void ClickNationalFlag();
    void ClickSelectNationalFlag(int no);
    void CloseSelectNationalFlagDialog();
    // Shows the saved name and flag (the panel does this whenever it opens).
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Update() override;

private:
    void ShowName(const std::string& name, bool typing = false);
    void ShowFlag(int no);
};

}  // namespace game
