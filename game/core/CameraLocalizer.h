// Switches a camera's background colour by the game's language.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class CameraLocalizer : public eng::Behaviour {
public:
    eng::Ref<eng::Camera> m_Camera;
    eng::Color m_JapaneseColor = eng::Color::Black();
    eng::Color m_EnglishColor = eng::Color::Black();

    // The English or the Japanese colour, by the game's language.
    void UpdateColor();
    void SetBackColor(const eng::Color& _col);

protected:
    // Takes the camera on this object and shows the language's colour.
    void Start() override;
};

}  // namespace game
