// Per-language switches: each time its object is enabled a localizer applies
// the game's language through Localize(isEnglish).
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class Localizer : public eng::Behaviour {
public:
    virtual void Localize(bool /*isEnglish*/) {}
    static bool isDebug() { return mIsDebug; }

protected:
    void OnEnable() override;
    static inline bool mIsDebug = false;
};

// The sprite on the object takes the language's colour.
class ColorLocalizer : public Localizer {
public:
    eng::Color m_JapaneseColor = eng::Color::White();
    eng::Color m_EnglishColor = eng::Color::White();
    void Localize(bool isEnglish) override;
};

// Shows the language's object and hides the other one.
class ObjectLocalizer : public Localizer {
public:
    eng::Ref<eng::GameObject> m_JapaneseObject;
    eng::Ref<eng::GameObject> m_EnglishObject;
    void Localize(bool isEnglish) override;
};

// The text mesh on the object shows the language's text.
class TextLocalizer : public Localizer {
public:
    std::string m_JapaneseText;
    std::string m_EnglishText;
    void Localize(bool isEnglish) override;
};

// Sprites switch by themselves (SpriteController); this one only marks the object.
class SpriteLocalizer : public Localizer {};

}  // namespace game
