// The game's button: it sets up the toolkit button on its object (press
// scaling, the wait before the message, this object as the target of
// "ButtonClick", no picture swapping by the button itself) and turns that
// message into an ordered list of callbacks. It also routes picture and colour
// changes to the sprite wrapper of its picture, plain or nine-slice, and fades
// its caption with it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIButton.h"
#include "game/ui/SpriteController.h"

namespace game {

class SpriteButtonController : public eng::Behaviour, public eng::MessageReceiver {
public:
    enum SPRITE_TYPE { NONE = 0, SPRITE = 1, SLICED = 2 };

    static inline const std::string BUTTON_CLICK = "ButtonClick";

    SPRITE_TYPE spriteType = NONE;
    eng::Ref<eng::UIButton> button;
    eng::Ref<SpriteController> sprite;
    eng::Ref<SlicedSpriteController> slicedSprite;
    eng::Ref<eng::Label> text;             // optional caption
    eng::Ref<eng::BaseSprite> textSprite;  // optional caption drawn as a picture
    float targetScale = 1.1f;
    float scaleTime = 0.05f;
    float pressedWaitTime = 0.3f;
    eng::Color colorTemp = eng::Color::White();

    void ButtonInit();
    void ButtonClick();
    // Appends a callback; the answer identifies it for RemoveClickEvent.
    int AddClickEvent(std::function<void()> _callBack);
    void RemoveClickEvent(int id);
    // Removes every callback.
    void RemoveClickEvent();
    void SetTartget(eng::GameObject* _target);
    void SetMessageName(const std::string& _name);
    void SpriteInit();

    std::string TextureName();
    void SetTextureName(const std::string& name);
    void SetTextureNameDown(const std::string& name);
    void SetTextureNamePressed(const std::string& name);
    void SetTextureNameUp(const std::string& name);

    eng::Color Color();
    void SetColor(const eng::Color& c);
    float ColorR();
    float ColorG();
    float ColorB();
    float ColorA();
    void SetColorR(float v);
    void SetColorG(float v);
    void SetColorB(float v);
    void SetColorA(float v);

    eng::UIButton* Button();
    eng::Label* Text() const { return text.Get(); }
    eng::BaseSprite* TextSprite() const { return textSprite.Get(); }
    SpriteController* Sprite();

    bool OnMessage(std::string_view name) override;

protected:
    void Awake() override;

private:
    // The wrapper of the picture for spriteType, or null for NONE.
    SpriteController* Picture();

    struct ClickEntry {
        int id;
        std::function<void()> call;
    };
    std::vector<ClickEntry> clickEvent;
    int nextClickId_ = 1;
    bool buttonInit_ = false;
    bool spriteInit_ = false;
};

}  // namespace game
