/*
 * Dresses a message box button and passes its press on. SetButtonData picks a stock picture, or
 * the plain underlay with a caption, and stores the callback. The click message reaches
 * ClickButton, which takes the index from the object's name and latches the press once the
 * callback accepts it.
 */
#include "game/ui/DMButton.h"

#include <charconv>

#include "engine/scene/GameObject.h"

namespace game {

namespace {
constexpr float kButtonWidth = 223;
}

void DMButton::Awake() {
    if (SlicedSpriteController* t = mTexture.Get()) mDefDimensions = t->Dimensions();
}

void DMButton::SetButtonData(const std::string& _text, float _charSize, std::function<bool(int)> _callBack) {
    SetButtonText(_text, _charSize);
    mCallBack = std::move(_callBack);
}

void DMButton::SetButtonText(const std::string& _text, float _charSize) {
    eng::TextMesh* label = mText.Get();
    if (label) {
        label->SetCharacterSize(_charSize);
        label->SetText("");
    }
    if (SlicedSpriteController* t = mTexture.Get()) t->SetDimensionsX(kButtonWidth);
    if (eng::BoxCollider* c = collider.Get()) c->size.x = kButtonWidth;

    static const std::pair<const char*, const char*> kStock[] = {
        {"はい", "common_yes"},
        {"いいえ", "common_no"},
        {"戻る", "pause_back_button"},
        {"今すぐ評価", "common_rating_now"},
        {"あとで", "common_later"},
    };
    std::string picture = "common_underlay";
    bool stock = false;
    for (const auto& [text, name] : kStock) {
        if (_text == text) {
            picture = name;
            stock = true;
            break;
        }
    }
    if (SlicedSpriteController* t = mTexture.Get()) t->SetTextureName(picture);
    // A stock answer leaves the caption empty, as set above.
    if (!stock && label) label->SetText(_text);
}

void DMButton::ClickButton() {
    // A refused press leaves this false, so the button can be tried again.
    if (mClick) return;
    const std::string& name = gameObject()->name();
    const std::string prefix = "DialogButton";
    int index = 0;
    if (name.rfind(prefix, 0) == 0) {
        // DialogButton2 gives 2; without digits after the prefix, from_chars leaves index at 0.
        std::from_chars(name.data() + prefix.size(), name.data() + name.size(), index);
    }
    mClick = mCallBack ? mCallBack(index) : false;
}

float DMButton::GetWidth() { return GetSize().x; }

eng::Vector2 DMButton::GetSize() {
    // Without a picture the size is zero, and DM::OpenDialog spaces its row with that.
    SlicedSpriteController* t = mTexture.Get();
    return t ? t->Dimensions() : eng::Vector2{0, 0};
}

bool DMButton::OnMessage(std::string_view name) {
    if (name != CLICK_MESSAGE) return false;
    ClickButton();
    return true;
}

}  // namespace game
