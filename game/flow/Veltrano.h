// The wrapper of the publisher's SDK. It lives in the boot scene, starts the
// SDK, animates the loading label until the SDK is ready, then loads the game
// scene. It keeps the interstitial gate (a lowest level and a cooldown) and
// forwards level events.
#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Task.h"
#include "game/core/SingletonCustom.h"

namespace game {

class Veltrano : public SingletonCustom<Veltrano> {
public:
    enum EVENT_STATUS { STARTED = 0, COMPLETED = 1, FAILED = 2 };
    enum TEST_TYPE { TEST_A = 0, TEST_B = 1, TEST_C = 2, TEST_D = 3, TEST_E = 4 };

    static constexpr float INTERSTITIAL_TIMER = 15.0f;
    static inline const std::string BASE_LOADING_TEXT = "Loading";

    float ABcooldown = 20;
    float defaultABcooldown = 20;
    int ABlevel = 1;
    // The boot scene's loading label (any text component) and loading bar.
    eng::Ref<eng::Component> loadingText;
    eng::Ref<eng::Transform> loadGauge;
    float timeCount = 0;
    int animationNo = 0;
    float progressVal = 0;
    TEST_TYPE testType = TEST_A;

    void LevelEvent(int status, int level);
    bool CanShowInterstitial();
    void ResetInterstitialTime() { ABcooldown = defaultABcooldown; }
    float GetDefaultInterstitialTime() const { return defaultABcooldown; }
    // Opens the privacy policy (setting "privacy_policy_url") in the browser.
    void ShowPrivacyPolicy();
    void ShowReviewDialog() {}
    // A skin became the player's: bought (true) or given for a video (false).
    void SkinOpenEvent(bool buy);
    TEST_TYPE GetTestType() const { return testType; }
    void SetTestType(TEST_TYPE type) { testType = type; }
    void CheckTestType() {}

    // What a result screen does about adverts for the level just played: levels
    // 3 and 20 ask for a review instead, every other level passes the gate.
    // Answers whether an interstitial was shown.
    bool ResultInterstitialGate(int level);

    void OnVeltranoMintraReady();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool /*paused*/) override { CheckTestType(); }

private:
    eng::Task LoadingTextAnimation();
    void SetLoadingText(const std::string& text);
    void SetGaugeScaleX(float x);
};

}  // namespace game
