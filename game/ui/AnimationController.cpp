/*
 * Caches the animator in Awake so that Start can already play by name; without an animator, Play
 * does nothing.
 */
#include "game/ui/AnimationController.h"

#include "engine/scene/GameObject.h"

namespace game {

void AnimationController::Awake() { mAnimator = GetComponent<eng::Animator>(); }

void AnimationController::Start() {
    if (m_PlayOnStart) Play(m_DefaultAnimation);
}

void AnimationController::Play(const std::string& _motion) {
    if (eng::Animator* a = mAnimator.Get()) a->Play(_motion);
}

}  // namespace game
