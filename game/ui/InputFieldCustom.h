// A tappable text field: a tap (down and up on the field) opens the platform's
// keyboard; what the player confirms is cleaned before it is shown: characters
// the label font cannot draw are marked or dropped, the text is cut to its
// length limit (half-width katakana count half), and every banned word is cut
// out. The stages of an edit are reported through callbacks. Only one field's
// keyboard is open at a time in the whole game.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/TouchScreenKeyboard.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class InputFieldCustom : public eng::Behaviour {
public:
    // What stands in for a character the font cannot draw.
    static inline const std::string CAN_NOT_USE_MARK = "斷";
    static constexpr int NUMBER_PAD = 4;

    // Scene data: the label that shows the text (a text component), the tap area.
    eng::Ref<eng::Component> inputText;
    eng::Ref<eng::BoxCollider> touchAreaCollider;
    eng::Vector3 touchArea{300, 90, 1};
    eng::Vector3 touchAreaCenter{0, 0, 0};

    std::shared_ptr<eng::TouchScreenKeyboard> keyboard;
    int keyboardType = 0;  // the platform's layout code (4: number pad)
    bool isPassword = false;
    bool isAlert = false;
    int characterLimit = 0;  // 0: none
    float characterNum = 0;  // the weighted length of the last limited text

    std::string prevText, nowText, decisionText;
    std::vector<std::string> decisionTextInfo;
    bool isCanNotUseCharacterAutoDelete = true;
    bool isCanNotUseCharcterIncude = false;
    bool isTouch = false;
    bool isOpen = false;
    static inline bool isOpenAnyKeyboard = false;
    static inline bool allDisableFlg = false;
    bool disableFlg = false;

    std::function<void()> OnInputStart, OnInputOpenCancel;
    std::function<void(const std::string&)> OnInputCancel, OnInputComplete, OnInputDone, OnChangeText;

    // The banned words, in the order they are cut (see BannedWords).
    std::vector<std::string> delWord;
    // Whether the label font draws one text element; scene data, wired to the
    // game's character list. Without it every character counts as drawable.
    std::function<bool(std::string_view element)> canUseCharacter;

    // The name filter's words followed by the two this field adds.
    static std::vector<std::string> BannedWords(const std::vector<std::string>& nameFilterWords);

    const std::string& Text() const { return decisionText; }
    // Limits the text, keeps it and shows it.
    void SetTextValue(const std::string& text);
    // Shows `_text` on the label.
    void SetText(const std::string& _text);
    void OpenKeyboard();
    void CloseKeyboard();
    std::string GetInputText() const { return keyboard ? keyboard->text() : std::string(); }
    bool CheckCloseKeyboard() const { return !keyboard || !keyboard->active(); }
    bool CheckInputCancel() const;
    bool CheckInputDone() const;

    std::string CheckCharacterLimit(const std::string& _text);
    bool CheckCanUseCharacter(std::string_view element) const;
    bool CheckCanNotUseCharacter(const std::string& _text) const;
    std::string DeleteanNotUseCharacter(const std::string& _text) const;
    static bool CheckBlankOnly(std::string_view _text);

    bool IsCanNotUseCharcterIncude() const { return isCanNotUseCharcterIncude; }
    bool DisableFlg() const { return disableFlg; }
    void SetDisableFlg(bool v) { disableFlg = v; }
    static bool AllDisableFlg() { return allDisableFlg; }
    static void SetAllDisableFlg(bool v) { allDisableFlg = v; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool FingerOnField() const;
};

}  // namespace game
