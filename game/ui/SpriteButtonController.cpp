/*
 * Joins an engine button, its picture and a list of click callbacks on one game object. The engine
 * button is set to send BUTTON_CLICK to this object, where OnMessage passes it to ButtonClick,
 * which runs the callbacks. Button and picture are each looked up on first use, through Button and
 * Picture, so the accessors work before Awake. Colour and texture calls go to whichever wrapper,
 * plain or sliced, SpriteInit settled on.
 */
#include "game/ui/SpriteButtonController.h"

#include <algorithm>
#include <typeinfo>

#include "engine/scene/GameObject.h"

namespace game {

void SpriteButtonController::Awake() { ButtonInit(); }

void SpriteButtonController::ButtonInit() {
    // The settings are copied to the engine button only once; changing the fields here afterwards
    // does not reach it.
    if (buttonInit_) return;
    buttonInit_ = true;
    if (!button) button = GetComponent<eng::UIButton>();
    if (!button) button = gameObject()->AddComponent<eng::UIButton>();
    eng::UIButton* b = button.Get();
    b->pressedWaitTime = pressedWaitTime;
    b->targetScale = targetScale;
    b->scaleTime = scaleTime;
    b->targetObject = gameObject();
    b->messageName = BUTTON_CLICK;
    // The button never swaps pictures; the game does that through the wrappers.
    b->buttonUpSprite.clear();
    b->buttonPressedSprite.clear();
    b->buttonDownSprite.clear();
    b->UpdateSpriteIds();
}

bool SpriteButtonController::OnMessage(std::string_view name) {
    // Only this one name is handled. After SetMessageName with another name, a press that still
    // arrives here runs no callbacks.
    if (name != BUTTON_CLICK) return false;
    ButtonClick();
    return true;
}

void SpriteButtonController::ButtonClick() {
    // A callback may add or remove callbacks; this press runs the list as it was.
    const std::vector<ClickEntry> calls = clickEvent;
    for (const ClickEntry& e : calls)
        if (e.call) e.call();
}

int SpriteButtonController::AddClickEvent(std::function<void()> _callBack) {
    // Numbers are not handed out again after a removal, so an old id cannot remove a newer
    // callback.
    const int id = nextClickId_++;
    clickEvent.push_back({id, std::move(_callBack)});
    return id;
}

void SpriteButtonController::RemoveClickEvent(int id) {
    // An id that is not in the list changes nothing.
    clickEvent.erase(std::remove_if(clickEvent.begin(), clickEvent.end(), [&](const ClickEntry& e) { return e.id == id; }),
                     clickEvent.end());
}

void SpriteButtonController::RemoveClickEvent() { clickEvent.clear(); }

void SpriteButtonController::SetTartget(eng::GameObject* _target) {
    if (eng::UIButton* b = Button()) b->targetObject = _target;
}

void SpriteButtonController::SetMessageName(const std::string& _name) {
    if (eng::UIButton* b = Button()) b->messageName = _name;
}

eng::UIButton* SpriteButtonController::Button() {
    // Set-up has to come before any change by the caller; run later, it would overwrite the target
    // and message name and clear the sprite names.
    ButtonInit();
    return button.Get();
}

void SpriteButtonController::SpriteInit() {
    // The lookup happens once. If the object has no sprite component at that moment, the type
    // stays NONE and a sprite added later is not picked up.
    if (spriteInit_ || spriteType != NONE) return;
    spriteInit_ = true;
    if (!sprite && GetComponent<eng::Sprite>()) {
        // A plain wrapper already there is used; a sliced wrapper is not a plain one.
        for (SpriteController* c : gameObject()->GetComponents<SpriteController>())
            if (typeid(*c) == typeid(SpriteController)) sprite = c;
        if (!sprite) sprite = gameObject()->AddComponent<SpriteController>();
        spriteType = SPRITE;
    }
    // Looked at only when no plain sprite settled the type, so plain wins if an object carries
    // both.
    if (!slicedSprite && spriteType == NONE && GetComponent<eng::SlicedSprite>()) {
        slicedSprite = GetComponent<SlicedSpriteController>();
        if (!slicedSprite) slicedSprite = gameObject()->AddComponent<SlicedSpriteController>();
        spriteType = SLICED;
    }
}

SpriteController* SpriteButtonController::Sprite() {
    SpriteInit();
    // Gives the plain wrapper alone; for a sliced button use Picture, which chooses by type.
    return sprite.Get();
}

SpriteController* SpriteButtonController::Picture() {
    SpriteInit();
    switch (spriteType) {
        case SPRITE: return sprite.Get();
        case SLICED: return slicedSprite.Get();
        case NONE: break;
    }
    return nullptr;
}

std::string SpriteButtonController::TextureName() {
    SpriteController* p = Picture();
    return p ? p->TextureName() : std::string();
}

void SpriteButtonController::SetTextureName(const std::string& name) {
    if (SpriteController* p = Picture()) p->SetTextureName(name);
}

void SpriteButtonController::SetTextureNameDown(const std::string& name) {
    if (eng::UIButton* b = Button()) {
        // The name alone is not enough: the ids are refreshed after each change of name, as in the
        // set-up.
        b->buttonDownSprite = name;
        b->UpdateSpriteIds();
    }
}

void SpriteButtonController::SetTextureNamePressed(const std::string& name) {
    if (eng::UIButton* b = Button()) {
        b->buttonPressedSprite = name;
        b->UpdateSpriteIds();
    }
}

void SpriteButtonController::SetTextureNameUp(const std::string& name) {
    if (eng::UIButton* b = Button()) {
        b->buttonUpSprite = name;
        b->UpdateSpriteIds();
    }
}

eng::Color SpriteButtonController::Color() {
    SpriteController* p = Picture();
    // With no picture the whole colour reads as white, while the single channels below read as 0.
    return p ? p->Color() : eng::Color::White();
}

void SpriteButtonController::SetColor(const eng::Color& c) {
    if (SpriteController* p = Picture()) p->SetColor(c);
}

float SpriteButtonController::ColorR() {
    SpriteController* p = Picture();
    return p ? p->ColorR() : 0.0f;
}
float SpriteButtonController::ColorG() {
    SpriteController* p = Picture();
    return p ? p->ColorG() : 0.0f;
}
float SpriteButtonController::ColorB() {
    SpriteController* p = Picture();
    return p ? p->ColorB() : 0.0f;
}
float SpriteButtonController::ColorA() {
    SpriteController* p = Picture();
    return p ? p->ColorA() : 0.0f;
}

void SpriteButtonController::SetColorR(float v) {
    if (SpriteController* p = Picture()) p->SetColorR(v);
}
void SpriteButtonController::SetColorG(float v) {
    if (SpriteController* p = Picture()) p->SetColorG(v);
}
void SpriteButtonController::SetColorB(float v) {
    if (SpriteController* p = Picture()) p->SetColorB(v);
}

void SpriteButtonController::SetColorA(float v) {
    if (SpriteController* p = Picture()) p->SetColorA(v);
    // Alpha is the one channel that also reaches the caption, so label and text sprite fade with
    // the button. The label's colour is read first and only its alpha replaced, which keeps its
    // tint.
    if (eng::Label* l = text.Get()) {
        colorTemp = l->GetColor();
        colorTemp.a = v;
        l->SetColor(colorTemp);
    }
    if (eng::BaseSprite* s = textSprite.Get()) s->SetAlpha(v);
}

}  // namespace game
