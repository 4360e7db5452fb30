// A stand-alone option button: it makes its own option dialog from a template
// the first time it is pressed and destroys it again when the dialog closes. An
// optional hint bubble beside it pulses and fades away after a while.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/OptionDialog.h"

namespace game {

class OptionButton : public eng::Behaviour {
public:
    static constexpr float POP_FADE_TIME = 2.0f;
    static constexpr float POP_FADE_DELAY = 13.0f;

    eng::Ref<eng::GameObject> dialogTemplate;  // holds an OptionDialog
    eng::Ref<eng::Transform> dialogAnchor;
    eng::Ref<eng::GameObject> pop_auto;
    eng::Ref<OptionDialog> dialog;

    void OpenDialog();
    void Close();
    void PopAnimation();
    void DestroyPop();

protected:
    void Awake() override { PopAnimation(); }
    void OnDisable() override { DestroyPop(); }
};

// An attention mark that wobbles every 1.7 s until told to stop.
class ExclamationMarkScript : public eng::Behaviour {
public:
    void PlayShake();
    void StopShake();
};

}  // namespace game
