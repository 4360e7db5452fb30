/*
 * Switches a bubble's root object on and off and fills it with one icon and a text. Show picks the
 * content, Hide leaves it in place, and IsShow reads the root's active flag.
 */
#include "game/carwash/MetaSpeechBubble.h"

#include "engine/core/Log.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"

namespace game {

void MetaSpeechBubble::OnEnable() {
    if (rootObj) rootObj->SetActive(false);
    eng::Vector3 p = transform()->LocalPosition();
    p.y = 9999;
    transform()->SetLocalPosition(p);
}

void MetaSpeechBubble::Show(Type _type, const std::string& _text) {
    if (_type < 0 || _type >= MAX_NUM) {
        eng::Log::Error("Over Index");
        return;
    }
    if (rootObj) rootObj->SetActive(true);
    for (auto& icon : icons)
        if (icon) icon->SetActive(false);
    // A list shorter than MAX_NUM or an empty entry gives a bubble without an icon, not an error.
    if (_type < static_cast<int>(icons.size()) && icons[_type]) icons[_type]->SetActive(true);
    if (auto* t = dynamic_cast<eng::Texted*>(text.Get())) t->SetText(_text);
    shown_ = _type;
}

void MetaSpeechBubble::Hide() {
    if (rootObj) rootObj->SetActive(false);
}

bool MetaSpeechBubble::IsShow() const { return rootObj && rootObj->activeSelf(); }

}  // namespace game
