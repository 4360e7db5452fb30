/*
 * Shows and hides the first-play hint and runs its two endless tweens, whose handles are kept so
 * that they can be stopped. The played flag in GameSaveData is read by Show and set by Hide, so a
 * hint once hidden stays away while that flag is set.
 */
#include "game/util/TutorialAnimation.h"

#include "game/save/GameSaveData.h"

namespace game {

void TutorialAnimation::Start() {
    if (eng::GameObject* root = rootObj.Get()) root->SetActive(false);
}

bool TutorialAnimation::IsShown() const {
    const eng::GameObject* root = rootObj.Get();
    return root && root->activeSelf();
}

void TutorialAnimation::Show() {
    if (GameSaveData::IsPlayedTutorial()) return;
    if (eng::GameObject* root = rootObj.Get()) root->SetActive(true);
    // The tweens loop without end, so a second Show before Hide would otherwise leave the earlier
    // pair running beside the new one.
    fingerTween_.Kill();
    textTween_.Kill();
    if (eng::GameObject* finger = fingerObj.Get())
        fingerTween_ = eng::Tween::LocalMove(finger->transform(), {17, -350, -3}, MOVE_TIME)
                           .SetEase(eng::Ease::InOutExpo)
                           .SetLoops(-1, eng::LoopType::Restart);
    if (eng::Component* label = text.Get())
        textTween_ = eng::Tween::Scale(label->transform(), eng::Vector3(1.2f, 1.2f, 1), MOVE_TIME)
                         .SetEase(eng::Ease::InOutQuad)
                         .SetLoops(-1, eng::LoopType::PingPong);
}

void TutorialAnimation::Hide() {
    if (eng::GameObject* root = rootObj.Get()) root->SetActive(false);
    fingerTween_.Kill();
    textTween_.Kill();
    GameSaveData::SetPlayedTutorial(true);
}

}  // namespace game
