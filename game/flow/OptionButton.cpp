/*
 * Builds an option dialog on demand and runs two tweened decorations. OpenDialog makes the dialog
 * when the reference is empty and hooks its close event to Close, which destroys it and empties
 * the reference, so the next press builds a new one. The hint bubble starts in Awake and goes when
 * its tint ends or the button is disabled. Callbacks hold an eng::Ref and test it before use,
 * because they run later than the call that set them.
 */
#include "game/flow/OptionButton.h"

#include "engine/tween/Tween.h"
#include "game/core/AudioManager.h"
#include "game/flow/SceneManager.h"

namespace game {

void OptionButton::PopAnimation() {
    eng::GameObject* pop = pop_auto.Get();
    if (!pop) return;
    // The tint waits 13 s and runs for 2 s, so the bubble is destroyed about 15 s after Awake.
    eng::Tween::Tint(pop, eng::Color(1, 1, 1, 0), POP_FADE_TIME)
        .SetDelay(POP_FADE_DELAY)
        .OnComplete([self = eng::Ref<OptionButton>(this)] {
            if (OptionButton* b = self.Get()) b->DestroyPop();
        });
    // The pulse has no end of its own (-1 loops), which is why DestroyPop kills the bubble's
    // tweens before destroying it.
    eng::Tween::Scale(pop->transform(), eng::Vector2(1.1f, 1.1f), 1.0f)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::PingPong);
}

void OptionButton::DestroyPop() {
    if (eng::GameObject* pop = pop_auto.Get()) {
        eng::Tween::Kill(pop);
        eng::Destroy(pop);
    }
    pop_auto.Reset();
}

void OptionButton::OpenDialog() {
    // A press during a scene fade is dropped, without a sound.
    if (SceneManager* sm = eng::FindObjectOfType<SceneManager>(); sm && sm->GetFadeFlg()) return;
    if (!dialog && dialogTemplate) {
        eng::GameObject* go = eng::Instantiate(dialogTemplate.Get(), dialogAnchor.Get());
        go->SetActive(true);
        dialog = go->GetComponent<OptionDialog>();
    }
    if (OptionDialog* d = dialog.Get()) {
        d->OpenDialog();
        d->OnCloseComplete = [self = eng::Ref<OptionButton>(this)] {
            if (OptionButton* b = self.Get()) b->Close();
        };
    }
    if (AudioManager* a = AudioManager::Instance()) a->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
}

void OptionButton::Close() {
    if (OptionDialog* d = dialog.Get()) {
        eng::Tween::Kill(d->gameObject());
        eng::Destroy(d->gameObject());
    }
    dialog.Reset();
}

void ExclamationMarkScript::PlayShake() {
    // Each wobble starts the next from its completion callback: 1.5 s of delay plus 0.2 s of
    // motion makes one round.
    eng::Tween::LocalRotate(transform(), eng::Vector3(0, 0, 10), 0.2f)
        .SetDelay(1.5f)
        .SetEase(eng::Ease::Shake)
        .OnComplete([self = eng::Ref<ExclamationMarkScript>(this)] {
            if (ExclamationMarkScript* s = self.Get()) s->PlayShake();
        });
}

void ExclamationMarkScript::StopShake() {
    eng::Tween::Kill(gameObject());
    // A wobble killed halfway can leave the mark tilted, so the rotation is put back by hand.
    transform()->SetLocalRotation(eng::Quaternion(1, 0, 0, 0));
}

}  // namespace game
