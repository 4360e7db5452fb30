// Gives its renderer's material a colour at creation (a text mesh that must
// stand out in one screen without touching the shared font material).
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace game {

class TextColor : public eng::Behaviour {
public:
    eng::Color mColor = eng::Color::White();

protected:
    void Awake() override;
};

}  // namespace game
