// A button of the message box: a nine-slice picture with an optional caption.
// The five stock answers ("はい", "いいえ", "戻る", "今すぐ評価", "あとで") are
// pictures of their own; any other text is written on a plain underlay.
#pragma once

#include <functional>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Messages.h"
#include "engine/ui/TextMesh.h"
#include "game/ui/SpriteController.h"

namespace game {

class DMButton : public eng::Behaviour, public eng::MessageReceiver {
public:
    static inline float DEF_CHAR_SIZE = 335;
    static inline const std::string CLICK_MESSAGE = "ClickButton";

    eng::Ref<eng::TextMesh> mText;
    eng::Ref<SlicedSpriteController> mTexture;
    eng::Ref<eng::BoxCollider> collider;
    bool mClick = false;
    // Takes the button's index; answers whether the press was taken.
    std::function<bool(int)> mCallBack;
    eng::Vector2 mDefDimensions{0, 0};

    void SetButtonData(const std::string& _text, float _charSize, std::function<bool(int)> _callBack);
    void SetButtonText(const std::string& _text, float _charSize);
    void ClickButton();
    float GetWidth();
    eng::Vector2 GetSize();

    bool OnMessage(std::string_view name) override;

protected:
    void Awake() override;
};

}  // namespace game
