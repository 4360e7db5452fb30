// The first-play hint: a finger that slides down to the belt again and again
// over a pulsing line of text. Before the first frame the hint is hidden.
// Show() does nothing once the tutorial was played (GameSaveData); otherwise
// it shows the root, moves the finger to local (17, -350, -3) over 2 s (in-out
// exponential, starting over each time) and swells the text to 1.2 and back
// over 2 s each way (in-out quadratic). Hide() hides the root, stops both and
// marks the tutorial as played, saved at once.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/BehaviourExtension.h"

namespace game {

class TutorialAnimation : public BehaviourExtension {
public:
    static constexpr float MOVE_TIME = 2.0f;

    eng::Ref<eng::GameObject> rootObj;
    eng::Ref<eng::GameObject> fingerObj;
    eng::Ref<eng::Component> text;  // a label

    void Show();
    void Hide();
    bool IsShown() const;

protected:
    void Start() override;

private:
    eng::TweenHandle fingerTween_, textTween_;
};

}  // namespace game
