/*
 * Carries the program from the boot scene to the game scene: Awake starts the SDK, Start runs the
 * loading label, and the SDK's ready signal sets the advert limits and loads the game scene. After
 * that Update runs the advert cooldown down, and the result gate weighs it together with the saved
 * high level. Level and skin events are logged whether or not an SDK exists.
 */
#include "game/flow/Veltrano.h"

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/scene/Texted.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/flow/AdManager.h"
#include "game/save/GameSaveData.h"

namespace game {

namespace {
constexpr const char* kBootScene = "Scene_Loading";
constexpr const char* kGameScene = "Scene_Game";
}  // namespace

void Veltrano::Awake() {
    // One wrapper for the life of the process: a second one (the boot scene
    // loaded again) removes itself.
    Veltrano* existing = eng::FindObjectOfType<Veltrano>();
    // The search may find this very object, which must not remove itself.
    if (existing && existing != this) {
        eng::Destroy(gameObject());
        return;
    }
    eng::DontDestroyOnLoad(gameObject());
    if (eng::PublisherSdk* sdk = eng::PublisherSdk::Current()) {
        // The listener is set before Initialize, so a ready signal raised during that call is not
        // missed. The Ref turns the callback into nothing once this object is gone.
        sdk->SetReadyListener([self = eng::Ref<Veltrano>(this)] {
            if (Veltrano* v = self.Get()) v->OnVeltranoMintraReady();
        });
        sdk->Initialize();
    }
    if (loadingText) SetLoadingText(BASE_LOADING_TEXT);
    // The gauge runs downwards: x scale 1 while waiting, 0 once the SDK is ready.
    if (loadGauge) SetGaugeScaleX(1);
}

void Veltrano::Start() {
    eng::Log::Info("Start()");
    StartCoroutine(LoadingTextAnimation());
}

eng::Task Veltrano::LoadingTextAnimation() {
    while (loadingText && eng::World::Current()->CurrentSceneName() != kGameScene) {
        timeCount += eng::Time::DeltaTime();
        if (timeCount >= 0.5f) {
            timeCount = 0;
            // Steps 0, 1 and 2 show one, two and three dots; step 3 shows the bare word and sets
            // the counter back to 0. At half a second a step, a round takes about two seconds.
            const int step = animationNo++;
            switch (step) {
                case 0: SetLoadingText(BASE_LOADING_TEXT + "."); break;
                case 1: SetLoadingText(BASE_LOADING_TEXT + ".."); break;
                case 2: SetLoadingText(BASE_LOADING_TEXT + "..."); break;
                default:
                    SetLoadingText(BASE_LOADING_TEXT);
                    animationNo = 0;
                    break;
            }
        }
        co_await eng::NextFrame();
    }
}

void Veltrano::OnVeltranoMintraReady() {
    eng::Log::Info("OnVeltranoMintraReady");
    // ABcooldown starts the wait now, and defaultABcooldown is what ResetInterstitialTime goes
    // back to, so both need the new value.
    ABcooldown = INTERSTITIAL_TIMER;
    defaultABcooldown = INTERSTITIAL_TIMER;
    ABlevel = 3;
    eng::Log::Info("ABcooldown --> " + std::to_string(ABcooldown));
    eng::Log::Info("ABlevel --> " + std::to_string(ABlevel));
    // A ready signal that comes in another scene only sets the limits and does not reload the
    // game.
    if (eng::World::Current()->CurrentSceneName() == kBootScene) {
        progressVal = 1;
        if (loadGauge) SetGaugeScaleX(0);
        eng::World::Current()->LoadScene(kGameScene);
    }
}

void Veltrano::Update() {
    // The last subtraction can go below zero, say 0.010 - 0.016 = -0.006, and the next frame puts
    // it at 0. The gate therefore tests for <= 0.
    if (ABcooldown > 0)
        ABcooldown -= eng::Time::DeltaTime();
    else
        ABcooldown = 0;
}

void Veltrano::LevelEvent(int status, int level) {
    eng::PublisherSdk* sdk = eng::PublisherSdk::Current();
    switch (status) {
        case STARTED:
            if (sdk) sdk->LevelStarted(level);
            eng::Log::Info("LevelEvent_Started " + std::to_string(level));
            break;
        case COMPLETED:
            if (sdk) sdk->LevelCompleted(level);
            eng::Log::Info("LevelEvent_Completed " + std::to_string(level));
            break;
        case FAILED:
            if (sdk) sdk->LevelFailed(level);
            eng::Log::Info("LevelEvent_Failed " + std::to_string(level));
            break;
        default: break;
    }
}

void Veltrano::SkinOpenEvent(bool buy) {
    if (eng::PublisherSdk* sdk = eng::PublisherSdk::Current()) sdk->SkinOpened(buy);
    eng::Log::Info(std::string("SkinOpenEvent ") + (buy ? "true" : "false"));
}

bool Veltrano::CanShowInterstitial() {
    eng::Log::Info("ABcooldown --> " + std::to_string(ABcooldown));
    eng::Log::Info("ABlevel --> " + std::to_string(ABlevel));
    return GameSaveData::GetHighLevel() >= ABlevel && ABcooldown <= 0;
}

bool Veltrano::ResultInterstitialGate(int level) {
    // These levels leave before the gate is asked, so even an expired cooldown brings no advert
    // here.
    if (level == 3 || level == 20) {
        ShowReviewDialog();
        return false;
    }
    if (!CanShowInterstitial()) return false;
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
    return true;
}

void Veltrano::ShowPrivacyPolicy() {
    // The address is a setting; Device::OpenURL refuses anything but http(s).
    eng::Device::OpenURL(eng::Settings::GetString("privacy_policy_url", "https://crushline.example/privacy"));
}

void Veltrano::SetLoadingText(const std::string& text) {
    // The label may be any component: one that carries no text, or a null reference, fails the
    // cast and is passed over.
    if (auto* t = dynamic_cast<eng::Texted*>(loadingText.Get())) t->SetText(text);
}

void Veltrano::SetGaugeScaleX(float x) {
    // There is no null test here; callers check loadGauge first.
    eng::Vector3 s = loadGauge->LocalScale();
    s.x = x;
    loadGauge->SetLocalScale(s);
}

}  // namespace game
