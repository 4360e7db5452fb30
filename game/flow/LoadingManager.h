// The full-screen colour fade between content scenes, with the loading
// indicator shown while a new scene is built. Runs on real time: the fade goes on
// while the game's pause stops engine time.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/flow/SceneManager.h"

namespace game {

class LoadingManager : public eng::Behaviour {
public:
    enum FADE_TYPE { NONE = 0, IN = 1, IN_INIT = 2, OUT = 3, OUT_INIT = 4, OUT_IMMEDIATE = 5, IN_IMMEDIATE = 6 };

    // Scene data
    float FADE_TIME = 0.3f;
    float LOADING_TIME = 0.0f;
    // The full-screen quad; its tint is the fade (any tinted component).
    eng::Ref<eng::Component> mFade;
    // The loading indicator.
    eng::Ref<eng::GameObject> mLoading;
    eng::Color mCalcColor{0, 0, 0, 0};

    FADE_TYPE mFadeType = NONE;
    bool mLoadingFlg = false;
    bool mFadeFlg = false;
    float mIntervalTime = 0;
    float mLoadingTime = 0;
    bool isHideLoadingText = false;

    void STATE_FADE(FADE_TYPE type, bool loadingflg, float loadingTime, float loadingDelay);
    void STATE_PAUSE();
    bool GetFadeFlg() const { return mFadeFlg; }
    // True while the fade quad darkens the screen at all.
    bool HidesScreen() const;
    void HideLoadingText() { isHideLoadingText = true; }
    void OpenLayer();
    bool IsActive() const;
    void LayerEnd(SceneManager::LayerCloseType type);

protected:
    void Update() override;

private:
    void FadeOutStart(bool immediate);
    void FadeOutStep(float dt);
    void FadeInStart(bool immediate);
    void FadeInStep(float dt);
    void ApplyColor();
    void SetFadeActive(bool active);
    void SetLoadingActive(bool active);
};

}  // namespace game
