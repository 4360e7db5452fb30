// A second transition overlay: a full-screen picture that fades in and wipes
// away, with a blocker that catches touches while it runs. Its material carries
// the "_TransValue" the transition shaders read. Nothing in the flow starts it;
// a scene that wants it calls FadeIn and FadeOut.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"
#include "engine/ui/Sprite.h"

namespace game {

class TransFade : public eng::Behaviour {
public:
    eng::Color transitionColor{0, 0, 0, 1};
    eng::Ref<eng::GameObject> touchObj;
    std::vector<std::shared_ptr<eng::Material>> matTransition;
    eng::Ref<eng::GameObject> transImageObj;
    eng::Ref<eng::ClippedSprite> transImage;

    void FadeIn(float time);
    void FadeOut(float time);

    // How much of the picture is shown, 1 (all) to 0 (wiped away).
    float FillAmount() const { return fill_; }

protected:
    void Awake() override;

private:
    eng::Task FadeInTask(float time);
    eng::Task FadeOutTask(float time);
    void SetFill(float amount);
    void SetTransValue(float v);
    std::shared_ptr<eng::Material> material_;
    float fill_ = 1;
};

}  // namespace game
