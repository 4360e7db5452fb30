// The base of hand-built dialogs: pops a panel open with a bounce over a dimming
// backdrop, closes it again, and takes part in the layer stack so that the back
// key closes the dialog in front. Its animations run on real time.
#pragma once

#include <functional>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/flow/SceneManager.h"
#include "game/ui/SpriteController.h"

namespace game {

class SimpleDialogBase : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> dialog;
    eng::Ref<SpriteController> backGround;
    float OPEN_TIME = 0.5f;
    float FADE_ALPHA = 0.5f;
    eng::Color colorTemp;
    std::function<void()> OnOpenComplete;
    std::function<void()> OnCloseComplete;

    bool IsDialogAnimation() const { return isDialogAnimation; }

    void Open();
    void Close();
    void OpenComplete();
    void CloseComplete();
    void LayerEnd(SceneManager::LayerCloseType _closeType);
    void ClickReturnButton();
    // This dialog's callback is the top of the layer stack.
    bool IsActive() const;
    // On top, shown and not animating: its buttons may act.
    bool IsBtnActive() const;
    bool IsOpen() const;
    void SetDialog(eng::GameObject* _dialog) { dialog = _dialog; }
    eng::GameObject* GetDialog() const { return dialog.Get(); }

protected:
    bool isDialogAnimation = false;

private:
    SceneManager::LayerClose Layer() const;
};

}  // namespace game
