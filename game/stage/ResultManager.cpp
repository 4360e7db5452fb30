/*
 * Show settles a finished level in one pass: it celebrates, pays the coins and advances the saved
 * level, and leaves stars, coin flight and counter to delayed calls. Those calls have this object
 * as their tween target, so Hide can cancel the ones still waiting. getPointNum keeps the base
 * pay, from which the double-coins path works out its extra. Call Show once per ended level,
 * because each call pays and advances again.
 */
#include "game/stage/ResultManager.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioManager.h"
#include "game/debug/DebugManager.h"
#include "game/flow/AdManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Veltrano.h"
#include "game/rewards/GiftBoxManager.h"
#include "game/rewards/RewardTreasureManager.h"
#include "game/rewards/Roulette.h"
#include "game/save/GameSaveData.h"
#include "game/save/MetaGameSaveData.h"
#include "game/stage/MainScene.h"
#include "game/stage/RankStars.h"
#include "game/stage/ResultCelebration.h"
#include "game/stage/ResultCoin.h"

namespace game {

namespace {

void SetText(const eng::Ref<eng::Component>& c, const std::string& text) {
    // The label is held as a plain component, so the cast finds its text interface; an unset label
    // or one without text is skipped.
    if (auto* t = dynamic_cast<eng::Texted*>(c.Get())) t->SetText(text);
}
void SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
    if (eng::GameObject* g = go.Get()) g->SetActive(active);
}
void PlaySe(AudioManager::SE_INDEX se, float volume = 1, float delay = 0) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(se, false, 0, volume, 1, delay);
}
// The coin badge: the parent of the label's parent.
eng::GameObject* Badge(const eng::Ref<eng::Component>& getPoint) {
    eng::Component* c = getPoint.Get();
    eng::Transform* parent = c ? c->transform()->Parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

}  // namespace

int ResultManager::CoinsFor(int clearType) {
    switch (clearType) {
        case MainScene::PER_100: return PER_100_COIN;
        case MainScene::PER_90: return PER_90_COIN;
        case MainScene::PER_80: return PER_80_COIN;
        // Any other value, including NONE, still pays the smallest sum, though StarsFor gives it
        // no star.
        default: return PER_LESS_THAN_80_COIN;
    }
}

int ResultManager::StarsFor(int clearType) {
    switch (clearType) {
        case MainScene::PER_100: return 3;
        case MainScene::PER_90: return 2;
        case MainScene::PER_80: return 1;
        default: return 0;
    }
}

// Neither write saves by itself: the result's own saves carry them to the disk.
void ResultManager::AdvanceShopDay() {
    MetaGameSaveData::ResetNumberOfRemainingCustomers();
    MetaGameSaveData::PassInGameDays();
}

void ResultManager::Awake() {
    if (rootObj) rootObj->transform()->SetLocalPosition({0, 0, 0});
    Hide();
    // Hide does not touch the confetti, so it is switched off separately.
    SetActive(confettiEffect, false);
}

void ResultManager::Show() {
    // Everything the result writes is saved together (MainScene::Clear opens the
    // outer scope when the level ends in play).
    eng::Prefs::Transaction result;
    // The local copy stays on the finished level after the save moves on below; thisStageLevel
    // keeps the same number for later readers.
    const int level = GameSaveData::LevelInRange(GameSaveData::GetHighLevel());
    thisStageLevel = level;
    eng::Log::Info("終了:Level_" + std::to_string(level));

    SetActive(confettiEffect, false);
    SetActive(rootObj, true);
    MainScene* main = MainScene::Instance();
    if (main) main->SetActiveButton(false);

    const bool boss = main && main->IsBoss();
    if (boss && level != 5) AdvanceShopDay();

    // Without a main scene the result counts as NONE: not perfect, lowest pay, no stars.
    const int clearType = main ? main->CurrentClearType : MainScene::NONE;
    isPerfect = clearType == MainScene::PER_100;
    CelebrateResult({resultSprite, perfectSprite, pointAnchor, confettiEffect, &confettiEffectList}, isPerfect);

    SetActive(nextButton, false);
    SetActive(retryButton, false);
    if (Roulette* wheel = roulette.Get()) wheel->gameObject()->SetActive(false);
    SetActive(doubleCoinsButton, false);
    SetActive(noThanksButton, false);
    // Lowered here so that the offer can be taken once for each result shown.
    clickDoubleCoinsButtonFlg = false;

    if (Veltrano* v = Veltrano::Instance()) v->LevelEvent(Veltrano::COMPLETED, level);

    GameSaveData::SetPrevHavePoint(GameSaveData::GetHavePoint(), true);
    if (eng::GameObject* badge = Badge(getPoint)) badge->SetActive(true);
    if (eng::ParticleSystem* sparkle = sparkleEffect.Get()) {
        // Stopped first so that a sparkle still running from an earlier result starts afresh.
        if (sparkle->IsPlaying()) sparkle->Stop();
        sparkle->Play();
    }
    SetActive(nextButton, true);

    // Place in the group of five, from 0. Level 8 gives p = 2: icons 0 to 2 are lit and the labels
    // read 6 to 10. Level 10 gives p = 4, which lights all five and keeps the same labels. Each
    // list's length is checked on its own, so either may be shorter than five.
    const int p = (level - 1) % 5;
    for (int i = 0; i < 5; ++i) {
        if (i < static_cast<int>(stageIcons.size())) SetActive(stageIcons[i], i <= p);
        if (i < static_cast<int>(stageNoTexts.size())) SetText(stageNoTexts[i], std::to_string(level - p + i));
    }

    getPointNum = CoinsFor(clearType);
    // The old balance must be recorded before the coins are added. With 240 held and 50 earned,
    // the previous value is 240 and the addition is 50; in the other order the two balances would
    // show no difference.
    GameSaveData::SetPrevHavePoint(GameSaveData::GetHavePoint(), true);
    GameSaveData::AddHavePoint(getPointNum, true);

    ResetRankStars(starSprites);
    const int stars = StarsFor(clearType);
    // The delayed calls hold a Ref instead of a bare pointer, because the manager may be gone by
    // the time they run.
    const eng::Ref<ResultManager> self = this;
    // Three stars pop at 0.2, 0.4 and 0.6 seconds. PlayStar checks the index, so a clear type may
    // earn more stars than the scene has sprites.
    for (int k = 0; k < stars; ++k)
        eng::Tween::DelayedCall(k * 0.2f + 0.2f, [self, k] {
            if (ResultManager* r = self.Get()) r->PlayStar(k);
        }).SetTarget(gameObject());

    // Recording with the interface hidden drops the coin flight and the counter animation. The
    // coins are already paid by this point, so the saved balance is the same either way.
    const bool recording = DebugManager::IsRecordVideo() && !DebugManager::IsShowUI();
    if (recording) {
        HideRecordedObjects();
    } else {
        const bool perfect = isPerfect;
        // The coins start at 1.0 second and the counter at 1.7. The inner call is created only
        // when the outer one runs, so it needs its own target for Hide to be able to cancel it.
        eng::Tween::DelayedCall(1.0f, [self, perfect] {
            ResultManager* r = self.Get();
            if (!r) return;
            if (ResultCoin* coins = r->resultCoin.Get()) coins->Show(perfect);
            eng::Tween::DelayedCall(0.7f, [] {
                if (CommonUIManager* common = CommonUIManager::Instance()) common->PlayAddPointAnim();
            }).SetTarget(r->gameObject());
        }).SetTarget(gameObject());
    }

    SetText(getPoint, "+" + std::to_string(getPointNum));

    // The finished level and its loop are stored before SetHighLevel, because the loop number
    // follows the saved level and could already belong to the next loop afterwards.
    GameSaveData::SetPrevHighLevel(level, true);
    GameSaveData::SetPrevLoopNo(GameSaveData::GetCurrentLoopNo());
    GameSaveData::SetHighLevel(level + 1, true);

    // Levels 3 and 20 ask for a review; every other level passes the advert gate.
    if (Veltrano* v = Veltrano::Instance()) v->ResultInterstitialGate(level);
    if (recording) HideRecordedObjects();
}

void ResultManager::HideRecordedObjects() {
    SetActive(nextButton, false);
    if (resultSprite) resultSprite->gameObject()->SetActive(false);
    if (perfectSprite) perfectSprite->gameObject()->SetActive(false);
    if (ResultCoin* coins = resultCoin.Get()) coins->Hide();
    if (eng::GameObject* badge = Badge(getPoint)) {
        // Goes one step above the badge, so whatever else sits under that holder disappears too.
        if (eng::Transform* holder = badge->transform()->Parent()) holder->gameObject()->SetActive(false);
    }
}

void ResultManager::PlayStar(int k) {
    if (k < 0 || k >= static_cast<int>(starSprites.size())) return;
    eng::Sprite* star = starSprites[k].Get();
    PopRankStar(star);
}

void ResultManager::Hide() {
    // The stars' own tweens are killed on the star objects; the kill on this object covers the
    // delayed calls. Without both, a star could still pop or coins still fly after the screen has
    // closed.
    for (auto& star : starSprites)
        if (star) eng::Tween::Kill(star->gameObject());
    eng::Tween::Kill(gameObject());
    if (CommonUIManager* common = eng::FindObjectOfType<CommonUIManager>()) common->StopAddPointAnim();
    SetActive(rootObj, false);
}

void ResultManager::ClickNextButton() {
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    Hide();
    // The level has advanced already: the due check counts it, and the gift
    // boxes, when due, come before the treasure gauge.
    GiftBoxManager* gifts = eng::FindObjectOfType<GiftBoxManager>();
    if (gifts && GiftBoxManager::CheckGiftBox()) {
        // The gift screen continues the chain through this callback. ShowTreasure is static and
        // the lambda captures nothing, so it does not depend on this manager still being alive.
        gifts->onLeave = [] { ShowTreasure(); };
        gifts->Show();
        return;
    }
    ShowTreasure();
}

void ResultManager::ShowTreasure() {
    if (RewardTreasureManager* treasure = eng::FindObjectOfType<RewardTreasureManager>()) {
        treasure->Show();
        return;
    }
    // With no treasure screen in the scene, the player goes straight to the title.
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::TITLE);
}

void ResultManager::ClickRetryButton() {
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    // The level and the coins were saved in Show, and nothing here takes them back.
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::TITLE);
    Hide();
}

void ResultManager::ClickDoubleCoinsButton() {
    AdManager* ads = AdManager::Instance();
    if (clickDoubleCoinsButtonFlg || !ads || !ads->IsRewardedVideoAvailable()) return;
    // Raised before the wait so that a second tap during the wheel's last second or the video is
    // ignored.
    clickDoubleCoinsButtonFlg = true;
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    if (Roulette* wheel = roulette.Get()) wheel->Stop();
    const eng::Ref<ResultManager> self = this;
    // Leaves one second between stopping the wheel and opening the video. Hiding the screen in
    // that time cancels the call. The advert manager is looked up again because the earlier
    // pointer may no longer hold.
    eng::Tween::DelayedCall(1.0f, [self] {
        AdManager* a = AdManager::Instance();
        if (!a || !self) return;
        a->ShowRewardedVideo(AdManager::LEVEL_WIN, [self](bool success) {
            if (ResultManager* r = self.Get()) r->CompleteDoubleCoinsRewardedVideo(success);
        });
    }).SetTarget(gameObject());
}

void ResultManager::CompleteDoubleCoinsRewardedVideo(bool _success) {
    // An unsuccessful video leaves coins, label and buttons as they were.
    if (!_success) return;
    eng::Prefs::Transaction reward;
    SetActive(nextButton, true);
    if (Roulette* wheel = roulette.Get()) wheel->gameObject()->SetActive(false);
    SetActive(doubleCoinsButton, false);
    SetActive(noThanksButton, false);
    // Without a wheel the pay is doubled.
    const int m = roulette ? roulette->CheckResult() : 2;
    {
        eng::Prefs::Transaction doubled;
        GameSaveData::SetPrevHavePoint(GameSaveData::GetHavePoint(), true);
        // Show has already paid the base sum, so only the difference is added. With 50 coins and a
        // multiplier of 3, this adds 100 and the label below reads +150. getPointNum itself stays
        // 50.
        GameSaveData::AddHavePoint(getPointNum * m - getPointNum, true);
    }
    // The bonus flight uses half of the coin sprites, even after a perfect level.
    if (ResultCoin* coins = resultCoin.Get()) coins->Show(false);
    eng::Tween::DelayedCall(0.7f, [] {
        if (CommonUIManager* common = CommonUIManager::Instance()) common->PlayAddPointAnim();
    }).SetTarget(gameObject());
    SetText(getPoint, "+" + std::to_string(getPointNum * m));
}

}  // namespace game
