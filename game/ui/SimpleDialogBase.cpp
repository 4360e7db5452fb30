/*
 * Opens and closes a dialog panel with tweens and keeps it registered as a layer with the scene
 * manager. Open adds the layer callback and starts the tweens; the end of the panel's tween leads
 * to OpenComplete or CloseComplete, which clear the animation flag and call the owner's callback.
 * A back request arrives through LayerEnd and takes the same guarded path as the return button.
 */
#include "game/ui/SimpleDialogBase.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

SceneManager::LayerClose SimpleDialogBase::Layer() const {
    // Each call builds a new callback from the same object and method; IsActive relies on two of
    // these comparing equal.
    return SceneManager::LayerClose(const_cast<SimpleDialogBase*>(this), &SimpleDialogBase::LayerEnd);
}

void SimpleDialogBase::Open() {
    // The panel stays active until its closing tween ends, so a call to Open during the close is
    // ignored as well.
    if (IsOpen()) return;
    if (SceneManager* sm = SceneManager::Instance()) sm->AddNowLayerCloseCallBack(Layer());
    isDialogAnimation = true;
    if (SpriteController* bg = backGround.Get()) {
        // A tween left over from an earlier close would go on changing the same colour.
        eng::Tween::Kill(bg->gameObject());
        colorTemp = bg->Color();
        colorTemp.a = FADE_ALPHA;
        bg->SetColorA(0);
        bg->gameObject()->SetActive(true);
        eng::Tween::Tint(bg->gameObject(), colorTemp, OPEN_TIME / 2).SetIgnoreTimeScale();
    }
    if (eng::GameObject* panel = dialog.Get()) {
        eng::Tween::Kill(panel);
        panel->transform()->SetLocalScale({0, 0, 1});
        panel->SetActive(true);
        eng::Tween::Scale(panel->transform(), eng::Vector2(1, 1), OPEN_TIME)
            .SetEase(eng::Ease::OutBack)
            .SetIgnoreTimeScale()
            .OnComplete([self = eng::Ref<SimpleDialogBase>(this)] {
                // The tween may outlive the dialog, so the callback holds a reference and checks
                // it before use.
                if (SimpleDialogBase* d = self.Get()) d->OpenComplete();
            });
    } else {
        // Without a panel there is no tween to wait for, so completion follows at once.
        OpenComplete();
    }
}

void SimpleDialogBase::Close() {
    // Makes IsBtnActive false, so a second press on the return button during the close does
    // nothing.
    isDialogAnimation = true;
    if (SpriteController* bg = backGround.Get()) {
        eng::Tween::Kill(bg->gameObject());
        eng::Tween::Alpha(bg->gameObject(), 0, OPEN_TIME).SetIgnoreTimeScale();
    }
    if (eng::GameObject* panel = dialog.Get()) {
        eng::Tween::Kill(panel);
        panel->transform()->SetLocalScale({1, 1, 1});
        eng::Tween::Scale(panel->transform(), eng::Vector2(0, 0), OPEN_TIME)
            .SetEase(eng::Ease::InBack)
            .SetIgnoreTimeScale()
            .OnComplete([self = eng::Ref<SimpleDialogBase>(this)] {
                if (SimpleDialogBase* d = self.Get()) d->CloseComplete();
            });
    } else {
        CloseComplete();
    }
}

void SimpleDialogBase::OpenComplete() {
    isDialogAnimation = false;
    if (OnOpenComplete) OnOpenComplete();
}

void SimpleDialogBase::CloseComplete() {
    if (SpriteController* bg = backGround.Get()) bg->gameObject()->SetActive(false);
    if (dialog) dialog->SetActive(false);
    isDialogAnimation = false;
    if (SceneManager* sm = SceneManager::Instance()) sm->CloseComplete();
    // Comes last, when the panel is hidden and the flag is cleared, so the callback may call Open
    // again straight away.
    if (OnCloseComplete) OnCloseComplete();
}

void SimpleDialogBase::LayerEnd(SceneManager::LayerCloseType /*_closeType*/) { ClickReturnButton(); }

void SimpleDialogBase::ClickReturnButton() {
    if (IsBtnActive()) Close();
}

bool SimpleDialogBase::IsActive() const {
    SceneManager* sm = SceneManager::Instance();
    // Without a scene manager the dialog counts as inactive, and the return button then has no
    // effect.
    return sm && sm->GetNowLayerCloseCallBack() == Layer();
}

bool SimpleDialogBase::IsBtnActive() const { return IsActive() && IsOpen() && !isDialogAnimation; }

bool SimpleDialogBase::IsOpen() const { return dialog && dialog->activeSelf(); }

}  // namespace game
