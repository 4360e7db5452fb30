// Starts an animator's states by name; optionally plays a default state before
// the first frame.
#pragma once

#include <string>

#include "engine/render/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class AnimationController : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> mAnimator;
    bool m_PlayOnStart = false;
    std::string m_DefaultAnimation;

    void Play(const std::string& _motion);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
