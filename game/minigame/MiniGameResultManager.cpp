/*
 * Pays for a finished mini-game run, shows its result and leads on to the title. Show starts the
 * celebration, saves the coins, the level and the next type in one transaction, and leaves the
 * coin flight and the counter animation to delayed calls tied to this object. Hide kills those
 * calls, so leaving early cuts the show short but not the pay, which is saved by then. Update
 * keeps the reward labels in step with the multiplier wheel, whose value also decides what a
 * completed rewarded video adds.
 */
#include "game/minigame/MiniGameResultManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioManager.h"
#include "game/debug/DebugManager.h"
#include "game/flow/AdManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/Veltrano.h"
#include "game/minigame/MiniGameSchedule.h"
#include "game/minigame/MiniGameScene.h"
#include "game/rewards/Roulette.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"
#include "game/stage/RankStars.h"
#include "game/stage/ResultCelebration.h"
#include "game/stage/ResultCoin.h"

namespace game {

namespace {

// Accepts whatever text component the scene supplies; a null one, or one that is not a Texted, is
// skipped.
void SetText(const eng::Ref<eng::Component>& c, const std::string& text) {
    if (auto* t = dynamic_cast<eng::Texted*>(c.Get())) t->SetText(text);
}
void SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
    if (eng::GameObject* g = go.Get()) g->SetActive(active);
}
void PlaySe(AudioManager::SE_INDEX se, float volume = 1, float delay = 0) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(se, false, 0, volume, 1, delay);
}
bool RecordingWithoutInterface() { return DebugManager::IsRecordVideo() && !DebugManager::IsShowUI(); }
// The parent of the coin label's parent: the whole coin row.
eng::GameObject* CoinRow(const eng::Ref<eng::Component>& getPoint) {
    // Either step up may find no parent; the result is then null and the caller leaves the row
    // alone.
    eng::Component* c = getPoint.Get();
    eng::Transform* parent = c ? c->transform()->Parent() : nullptr;
    eng::Transform* grand = parent ? parent->Parent() : nullptr;
    return grand ? grand->gameObject() : nullptr;
}

}  // namespace

// Digits count from 1 at the units. For num 350 and digit 2, p is 10: 350 % 100 is 50, and 50 / 10
// gives 5. A digit below 1 gives 0.
int MiniGameResultManager::GetPointDigit(int num, int digit) {
    if (digit < 1) return 0;
    long long p = 1;
    // The bound stops p at 10000000000, so p * 10 cannot overflow however large the digit is;
    // places beyond the number's length come out as 0.
    for (int i = 1; i < digit && p < 10000000000LL; ++i) p *= 10;
    return static_cast<int>((num % (p * 10)) / p);
}

void MiniGameResultManager::Awake() {
    if (resultSprite) resultSpriteLocalPosDef = resultSprite->transform()->LocalPosition();
    // Hidden before the first frame draws (Start, a frame later, hides it in full).
    SetActive(rootObj, false);
}

void MiniGameResultManager::Start() { Hide(); }

void MiniGameResultManager::Show(bool _perfect) {
    thisStageLevel = GameSaveData::GetHighLevel();
    eng::Log::Info("終了:Level_" + std::to_string(thisStageLevel));
    // Read before the transaction below moves the selection on. It is the type really played,
    // which differs from the saved one when the build has no field for that.
    const int played = MiniGameScene::SelectedType();

    SetActive(confettiEffect, false);
    SetActive(rootObj, true);
    if (MainScene* main = eng::FindObjectOfType<MainScene>(true)) main->SetActiveButton(false);
    isPerfect = _perfect;

    CelebrateResult({resultSprite, perfectSprite, pointAnchor, confettiEffect, &confettiEffectList}, isPerfect);

    SetActive(nextButton, false);
    SetActive(retryButton, false);
    if (Roulette* wheel = roulette.Get()) wheel->gameObject()->SetActive(false);
    SetActive(doubleCoinsButton, false);
    SetActive(noThanksButton, false);
    clickDoubleCoinsButtonFlg = false;
    // With the default values a perfect run pays 100 coins and any other run 50.
    getPointNum = isPerfect ? PER_100_COIN : PER_90_COIN;
    {
        // The pay, the level of this mini-game and the next type of the
        // rotation are one event for the player: saved together or not at all.
        eng::Prefs::Transaction paid;
        GameSaveData::SetPlayMiniGameLevel(thisStageLevel);
        // Has to come before AddHavePoint, so that the previous balance leaves out this pay: with
        // 200 coins held and a perfect run, 200 is noted and 100 is then added.
        GameSaveData::SetPrevHavePoint(GameSaveData::GetHavePoint(), true);
        GameSaveData::SetSelectMiniGame(MiniGameSchedule::NextType(played));
        GameSaveData::SetPrevHavePoint(GameSaveData::GetHavePoint(), true);
        GameSaveData::AddHavePoint(getPointNum, true);
    }
    if (eng::Component* label = getPoint.Get())
        if (eng::Transform* parent = label->transform()->Parent()) parent->gameObject()->SetActive(true);
    if (eng::ParticleSystem* sparkle = sparkleEffect.Get()) {
        // A sparkle still running from an earlier result is stopped first, so that the effect
        // begins anew.
        if (sparkle->IsPlaying()) sparkle->Stop();
        sparkle->Play();
    }
    SetActive(nextButton, true);

    // The delayed calls hold this reference and check it when they fire, as the screen may be gone
    // by then.
    const eng::Ref<MiniGameResultManager> self = this;
    if (RecordingWithoutInterface()) {
        HideRecordedObjects();
    } else {
        const bool perfect = isPerfect;
        // The coins fly 1 second after the screen opens and the counter animation follows 0.7
        // seconds later, at 1.7. Both calls have this object as their target, so Hide can stop
        // whichever is still waiting.
        eng::Tween::DelayedCall(1.0f, [self, perfect] {
            MiniGameResultManager* r = self.Get();
            if (!r) return;
            if (ResultCoin* coins = r->resultCoin.Get()) coins->Show(perfect);
            eng::Tween::DelayedCall(0.7f, [] {
                if (CommonUIManager* common = CommonUIManager::Instance()) common->PlayAddPointAnim();
            }).SetTarget(r->gameObject());
        }).SetTarget(gameObject());
    }
    SetText(getPoint, "+" + std::to_string(getPointNum));
    // No interstitial right after levels 3 and 20; elsewhere the gate decides.
    if (Veltrano* v = Veltrano::Instance()) v->ResultInterstitialGate(thisStageLevel);
    if (RecordingWithoutInterface()) HideRecordedObjects();
}

void MiniGameResultManager::HideRecordedObjects() {
    SetActive(nextButton, false);
    if (resultSprite) resultSprite->gameObject()->SetActive(false);
    if (perfectSprite) perfectSprite->gameObject()->SetActive(false);
    if (ResultCoin* coins = resultCoin.Get()) coins->Hide();
    if (eng::GameObject* row = CoinRow(getPoint)) row->SetActive(false);
}

void MiniGameResultManager::Update() {
    const AdManager* ads = AdManager::Instance();
    // Without an ad manager the video counts as unavailable, and the fade of the double-coins
    // button is shown.
    const bool video = ads && ads->IsRewardedVideoAvailable();
    SetActive(doubleCoinsFade, !video);
    // Read before the figure is built, so the labels show this frame's multiplier: 50 coins at 2
    // give 100. Without a wheel the last multiplier stands.
    if (const Roulette* wheel = roulette.Get()) rouletteMultiplier = wheel->CheckResult();
    std::string reward = std::to_string(getPointNum * rouletteMultiplier);
    // The labels are compared as well as the figure, so one assigned later still gets its text
    // when the figure has not changed.
    const eng::Component* on[2] = {rewardText_0.Get(), rewardText_1.Get()};
    if (reward != shownReward_ || on[0] != shownOn_[0] || on[1] != shownOn_[1]) {
        SetText(rewardText_0, reward);
        SetText(rewardText_1, reward);
        shownReward_ = std::move(reward);
        shownOn_[0] = on[0];
        shownOn_[1] = on[1];
    }
    // The development key for next, while the screen is up.
    if (IsShow() && eng::Input::GetKeyDown(eng::KeyCode::N)) ClickNextButton();
}

void MiniGameResultManager::Hide() {
    for (auto& star : starSprites)
        if (star) eng::Tween::Kill(star->gameObject());
    // Drops the waiting calls of Show, the star pops and the double-coins click, so no coins fly
    // and no video opens once the screen is closed.
    eng::Tween::Kill(gameObject());
    if (CommonUIManager* common = eng::FindObjectOfType<CommonUIManager>()) common->StopAddPointAnim();
    SetActive(rootObj, false);
}

void MiniGameResultManager::ClickNextButton() {
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    Hide();
    if (MiniGameScene* scene = MiniGameScene::Instance()) scene->BackToTitle();
}

// Retry does not replay the type; it takes the same way back to the title as next.
void MiniGameResultManager::ClickRetryButton() { ClickNextButton(); }

void MiniGameResultManager::PlayStarAnimation(int _no) {
    if (_no < 0 || _no >= static_cast<int>(starSprites.size())) return;
    const eng::Ref<eng::Sprite> star = starSprites[_no];
    // The stars pop one after the other: number 0 after 0.2 seconds, number 1 after 0.4, number 2
    // after 0.6.
    eng::Tween::DelayedCall(0.2f + 0.2f * _no, [star] { PopRankStar(star.Get()); }).SetTarget(gameObject());
}

// The flag turns away further clicks from the moment the offer is taken until the next Show clears
// it, so one result cannot start two videos.
void MiniGameResultManager::ClickDoubleCoinsButton() {
    AdManager* ads = AdManager::Instance();
    if (clickDoubleCoinsButtonFlg || !ads || !ads->IsRewardedVideoAvailable()) return;
    clickDoubleCoinsButtonFlg = true;
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    // The pointer stays where the offer was taken: that is the multiplier paid.
    if (Roulette* wheel = roulette.Get()) wheel->Stop();
    StopCoroutine(showNoThanksButtonMethod);
    const eng::Ref<MiniGameResultManager> self = this;
    // The video is asked for a second after the click and reports back later still, so each
    // callback checks again that the screen exists.
    eng::Tween::DelayedCall(1.0f, [self] {
        AdManager* a = AdManager::Instance();
        if (!a || !self) return;
        a->ShowRewardedVideo(AdManager::LEVEL_WIN, [self](bool success) {
            if (MiniGameResultManager* r = self.Get()) r->CompleteDoubleCoinsRewardedVideo(success);
        });
    }).SetTarget(gameObject());
}

// Called with the outcome of the video; an unsuccessful one pays nothing and leaves the screen as
// it is.
void MiniGameResultManager::CompleteDoubleCoinsRewardedVideo(bool _success) {
    if (!_success) return;
    SetActive(nextButton, true);
    if (Roulette* wheel = roulette.Get()) wheel->gameObject()->SetActive(false);
    SetActive(doubleCoinsButton, false);
    SetActive(noThanksButton, false);
    // The wheel was stopped at the click, so this reads the place where it stood then; the
    // multiplier kept by Update serves only when there is no wheel.
    const int m = roulette ? roulette->CheckResult() : rouletteMultiplier;
    {
        eng::Prefs::Transaction paid;
        GameSaveData::SetPrevHavePoint(GameSaveData::GetHavePoint(), true);
        // Show has already paid the base amount, so only the rest is added: 50 coins at 3 add 150
        // - 50 = 100, while the label shows the full 150.
        GameSaveData::AddHavePoint(getPointNum * m - getPointNum, true);
    }
    if (ResultCoin* coins = resultCoin.Get()) coins->Show(false);
    eng::Tween::DelayedCall(0.7f, [] {
        if (CommonUIManager* common = CommonUIManager::Instance()) common->PlayAddPointAnim();
    }).SetTarget(gameObject());
    SetText(getPoint, "+" + std::to_string(getPointNum * m));
}

}  // namespace game
