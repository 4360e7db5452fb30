/*
 * Runs the fade as a state machine that Update advances by unscaled time. A request enters through
 * STATE_FADE; the OUT states raise the alpha to 1 and hand over to the IN states, which lower it
 * to 0. With mLoadingFlg set, the old scene goes at the end of the fade-out and the next one is
 * loaded at the start of the fade-in, so between the two the quad is opaque. mIntervalTime is a
 * wait that holds whichever state comes next, and mFadeFlg stays true from the request until the
 * fade-in ends or STATE_PAUSE clears it.
 */
#include "game/flow/LoadingManager.h"

#include "engine/scene/Colored.h"
#include "engine/time/Time.h"
#include "game/core/StateBaseClass.h"

namespace game {

void LoadingManager::STATE_FADE(FADE_TYPE type, bool loadingflg, float loadingTime, float loadingDelay) {
    // Plain IN and OUT are the running ramps. Entering them directly would skip the start step,
    // which sets the colour and timer and, for IN, loads the scene.
    if (type == IN) type = IN_INIT;
    if (type == OUT) type = OUT_INIT;
    mFadeType = type;
    mLoadingFlg = loadingflg;
    LOADING_TIME = loadingTime;
    mFadeFlg = true;
    mIntervalTime = loadingDelay;
    OpenLayer();
}

// Stops the machine where it stands: the quad keeps its present alpha and visibility until another
// STATE_FADE.
void LoadingManager::STATE_PAUSE() {
    mFadeType = NONE;
    mFadeFlg = false;
}

// Puts an empty callback on top of the layer stack, so a back key pressed during the fade ends in
// LayerEnd and closes nothing underneath.
void LoadingManager::OpenLayer() {
    if (SceneManager* sm = SceneManager::Instance())
        sm->AddNowLayerCloseCallBack(SceneManager::LayerClose(this, &LoadingManager::LayerEnd));
}

bool LoadingManager::IsActive() const {
    SceneManager* sm = SceneManager::Instance();
    return sm && sm->GetNowLayerCloseCallBack() ==
                     SceneManager::LayerClose(const_cast<LoadingManager*>(this), &LoadingManager::LayerEnd);
}

void LoadingManager::LayerEnd(SceneManager::LayerCloseType /*type*/) {}

void LoadingManager::Update() {
    const float dt = eng::Time::UnscaledDeltaTime();
    // The frame that uses up the wait still returns here, so the state itself runs on the
    // following frame.
    if (mIntervalTime > 0) {
        mIntervalTime -= dt;
        return;
    }
    switch (mFadeType) {
        case IN: FadeInStep(dt); break;
        case IN_INIT: FadeInStart(false); break;
        case OUT: FadeOutStep(dt); break;
        case OUT_INIT: FadeOutStart(false); break;
        case OUT_IMMEDIATE: FadeOutStart(true); break;
        case IN_IMMEDIATE: FadeInStart(true); break;
        case NONE: break;
    }
}

void LoadingManager::FadeOutStart(bool immediate) {
    if (immediate) {
        mCalcColor.a = 1;
        // A timer equal to FADE_TIME still passes the <= test once, so the end branch is reached
        // on the second step, not the first.
        mLoadingTime = FADE_TIME;
    } else {
        mCalcColor.a = 0;
        mLoadingTime = 0;
    }
    ApplyColor();
    SetFadeActive(true);
    mFadeType = OUT;
}

void LoadingManager::FadeOutStep(float dt) {
    // With FADE_TIME 0.3 and 0.2 s frames, alpha goes to 0.67, then to 1.33, which ApplyColor cuts
    // to 1. The third step takes the else branch, so the scene is removed only after the quad has
    // been set opaque.
    if (mLoadingTime <= FADE_TIME) {
        mLoadingTime += dt;
        mCalcColor.a = mLoadingTime / FADE_TIME;
    } else {
        mCalcColor.a = 1;
        if (mLoadingFlg) {
            if (LOADING_TIME > 0) {
                mIntervalTime = LOADING_TIME;
                // The request to hide the text is used up by one loading wait; the wait after that
                // shows the indicator again.
                if (isHideLoadingText) {
                    isHideLoadingText = false;
                } else {
                    SetLoadingActive(true);
                }
            }
            if (SceneManager* sm = SceneManager::Instance()) sm->DestroyScene(SceneManager::MAX);
        }
        mFadeType = IN_INIT;
    }
    ApplyColor();
}

void LoadingManager::FadeInStart(bool immediate) {
    if (mLoadingFlg) {
        // MAX names no scene here: LoadScene replaces it with the scene stored by NextScene.
        if (SceneManager* sm = SceneManager::Instance()) sm->LoadScene(SceneManager::MAX);
        StateBaseClass::SetPauseFlg(StateBaseClass::NONE);
    }
    SetLoadingActive(false);
    if (immediate) {
        mCalcColor.a = 0;
        mLoadingTime = FADE_TIME;
    } else {
        mCalcColor.a = 1;
        mLoadingTime = 0;
    }
    ApplyColor();
    SetFadeActive(true);
    mFadeType = IN;
    // Holds the starting alpha for 0.1 s before the ramp moves. An immediate fade-in waits too,
    // with mFadeFlg still true.
    mIntervalTime = 0.1f;
}

void LoadingManager::FadeInStep(float dt) {
    if (mLoadingTime <= FADE_TIME) {
        mLoadingTime += dt;
        mCalcColor.a = 1 - mLoadingTime / FADE_TIME;
    } else {
        mCalcColor.a = 0;
        mFadeType = NONE;
        mFadeFlg = false;
        SetFadeActive(false);
        // LoadScene empties the layer stack and the new scene can push a layer of its own, so the
        // pop is made only while the fade's own callback is on top.
        if (IsActive()) {
            if (SceneManager* sm = SceneManager::Instance()) sm->CloseComplete();
        }
    }
    ApplyColor();
}

void LoadingManager::ApplyColor() {
    // The ramp overshoots by up to a frame; the quad never shows more than
    // fully opaque or less than clear.
    mCalcColor.a = eng::Mathf::Clamp01(mCalcColor.a);
    if (auto* c = dynamic_cast<eng::Colored*>(mFade.Get())) c->SetColor(mCalcColor);
}

bool LoadingManager::HidesScreen() const {
    const eng::Component* c = mFade.Get();
    return c && c->gameObject()->activeInHierarchy() && mCalcColor.a > 0;
}

void LoadingManager::SetFadeActive(bool active) {
    if (eng::Component* c = mFade.Get()) c->gameObject()->SetActive(active);
}

void LoadingManager::SetLoadingActive(bool active) {
    if (mLoading) mLoading->SetActive(active);
}

}  // namespace game
