/*
 * Raises the stored treasure gauge and plays the result. Show works out the new gauge and, in one
 * transaction, stores it and lets Init choose the prize; Init sets coinFlg, which Show then reads
 * to pay coins. Only afterwards do the tweens run, ending in OpenBox for a full gauge or in a
 * return to the title. Hide cancels whatever is still running.
 */
#include "game/rewards/RewardTreasureManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/rewards/RewardControls.h"
#include "game/save/GameSaveData.h"
#include "game/stage/CrusherListManager.h"
#include "game/stage/ResultCoin.h"
#include "game/stage/StageListManager.h"

namespace game {

using namespace rewards;

namespace {

void ShowPicture(eng::BaseSprite* sprite, const std::string& name) {
    if (sprite && !name.empty()) sprite->SetSprite(name);
}

int StageCount() {
    StageListManager* list = StageListManager::Instance();
    return list ? list->GetNum() : 0;
}

}  // namespace

float RewardTreasureManager::TargetOf(int level) {
    switch (level) {
        case 1: return 40;
        case 2: return 30;
        case 3: return 60;
        case 4: return 100;
        case 5: return 50;
        default: break;
    }
    // From level 6 on, the targets repeat every five levels: level 6 has 100, then 7 to 11 have
    // 20, 40, 60, 80 and 100.
    switch ((level - 1) % 10) {
        case 1:
        case 6: return 20;
        case 2:
        case 7: return 40;
        case 3:
        case 8: return 60;
        case 4:
        case 9: return 80;
        default: return 100;
    }
}

// Rounds level - 1 up to a multiple of 5, so levels 2 to 6 give 0 and 7 to 11 give 1. Past the end
// of the stage list the index starts over: with 50 stages, level 52 rounds to 55, loses 50 and
// gives 0 again. A count of 0 is harmless, as the divisor is then 1.
int RewardTreasureManager::BossIndex(int level, int stageCount) {
    int a = level - 1;
    if (a % 5 != 0) a += 5 - a % 5;
    const int n = std::max(stageCount, 0);
    const int k = (a - a / (n + 1) * n) / 5 - 1;
    // The first level (k = -1) and stage lists longer than a hundred would point
    // outside the twenty boss crushers.
    return std::clamp(k, 0, CrusherListManager::BOSS_WASHER_NUM - 1);
}

// Below the target the gauge jumps straight to it: at level 3 a gauge of 30 gains 30 to reach 60.
// At or above it, the gain is PlusPoint, so the sum can pass FULL and Show has to cap it.
float RewardTreasureManager::CheckPlusPoint(float prev) const {
    const float target = TargetOf(GameSaveData::GetHighLevel());
    return prev < target ? target - prev : PlusPoint;
}

int RewardTreasureManager::BossCrusherNo() const {
    const int k = BossIndex(GameSaveData::GetHighLevel(), StageCount());
    CrusherListManager* crushers = CrusherListManager::Instance();
    // k is already clamped by BossIndex; without a crusher list the number is counted from the
    // first boss crusher instead.
    return crushers ? crushers->BossWasherNoArray()[k] : CrusherListManager::FIRST_BOSS_WASHER_NO + k;
}

void RewardTreasureManager::Awake() { SetActive(rootObj, false); }

void RewardTreasureManager::SetTreasureBoxGauge(float percent) {
    if (eng::ClippedSprite* box = treasureBoxImage.Get())
        box->SetClipRegion({0, 0, 1, std::clamp(percent / 100.0f, 0.0f, 1.0f)});
}

void RewardTreasureManager::ShowPercent(float percent) {
    shownGauge = percent;
    // The cast cuts the fraction off, so 39.9 reads "39%" while the box itself is filled to the
    // exact value.
    SetText(percentText, std::to_string(static_cast<int>(percent)) + "%");
    SetTreasureBoxGauge(percent);
}

void RewardTreasureManager::Init(float now, float prev) {
    SetActive(nextButton, false);
    SetActive(treasureBoxGroup, true);
    SetActive(getSkinGroup, false);
    SetActive(resultCoinAnchor, false);
    ShowPercent(prev);
    // Flattened to nothing so that OpenBox can let it spring up to 0.95.
    if (treasureAnchor) treasureAnchor->transform()->SetLocalScale({0, 0, 1});
    gaveCrusher = -1;

    const int level = GameSaveData::GetHighLevel();
    const int boss = BossCrusherNo();
    auto picture = [this](const std::string& name) {
        ShowPicture(treasureBoxImage.Get(), name);
        ShowPicture(treasureBoxBackImage.Get(), name);
        ShowPicture(treasureResultImage.Get(), name);
    };
    // Ownership is tested before anything is unlocked below; tested afterwards, a crusher just
    // given would count as owned and bring coins as well.
    if (GameSaveData::IsUnlockCrusher(boss)) {
        coinFlg = true;
        picture(coinBoxSprite);
        return;
    }
    coinFlg = false;
    stage3Flg = level <= 4;
    const int k = BossIndex(level, StageCount());
    // Levels up to 4 show Stage3Sprite, later ones the boss picture, and an index beyond
    // BossSpriteList falls back to the coin box.
    picture(stage3Flg ? Stage3Sprite : (k < static_cast<int>(BossSpriteList.size()) ? BossSpriteList[k] : coinBoxSprite));
    // Runs inside the transaction opened by Show. The new crusher is also selected at once.
    if (now >= FULL) {
        const int no = stage3Flg ? CrusherListManager::FIRST_TREASURE_WASHER_NO : boss;
        GameSaveData::SetUnlockCrusher(no, true);
        GameSaveData::SetSelectCrusherNo(no);
        gaveCrusher = no;
    }
}

void RewardTreasureManager::Show() {
    SetActive(rootObj, true);
    const float prev = GameSaveData::GetTreasureGauge();
    float now = prev + CheckPlusPoint(prev);
    gaveCoins = 0;
    {
        // The gauge, the count and the prize are one event: saved together now.
        eng::Prefs::Transaction treasure;
        if (now >= FULL) {
            now = FULL;
            // The stored gauge starts over at 0 while now stays at 100, so the box can still be
            // seen filling up.
            GameSaveData::SetTreasureGauge(0, true);
            GameSaveData::SetTreasureIndex(GameSaveData::GetTreasureIndex() + 1, true);
        } else {
            GameSaveData::SetTreasureGauge(now, true);
        }
        gaugeNum = now;
        Init(now, prev);
        // coinFlg is only valid after Init, so this test cannot move above it.
        if (now >= FULL && coinFlg) {
            GameSaveData::SetPrevHavePoint(GameSaveData::GetHavePoint(), true);
            GameSaveData::AddHavePoint(COIN_TREASURE, true);
            gaveCoins = COIN_TREASURE;
        }
    }

    const eng::Ref<RewardTreasureManager> self = this;
    // The fill ends 0.8 s after the start, ahead of both the opening at 1.7 s and the return to
    // the title at 2 s.
    eng::Tween::Value(gameObject(), prev, now, 0.5f, [self](float v) {
        if (RewardTreasureManager* t = self.Get()) t->ShowPercent(v);
    }).SetDelay(0.3f);
    if (now >= FULL) {
        eng::Tween::DelayedCall(1.7f, [self] {
            // SetTarget ties the delayed call to this object, which is how the Kill in Hide
            // reaches it.
            if (RewardTreasureManager* t = self.Get()) t->OpenBox();
        }).SetTarget(gameObject());
    } else {
        eng::Tween::DelayedCall(2.0f, [self] {
            RewardTreasureManager* t = self.Get();
            if (!t) return;
            if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::TITLE);
            t->Hide();
        }).SetTarget(gameObject());
    }
}

void RewardTreasureManager::OpenBox() {
    SetActive(treasureBoxGroup, false);
    SetActive(getSkinGroup, true);
    SetActive(nextButton, true);
    if (eng::GameObject* anchor = treasureAnchor.Get())
        eng::Tween::Scale(anchor->transform(), eng::Vector3(0.95f, 0.95f, 1), 0.5f).SetEase(eng::Ease::OutBounce);
    // The coins were paid in Show; this part only displays them and starts the counter 0.7 s
    // later.
    if (coinFlg) {
        SetActive(resultCoinAnchor, true);
        SetText(getPoint, "+" + std::to_string(COIN_TREASURE));
        if (ResultCoin* coins = resultCoin.Get()) coins->Show(true);
        eng::Tween::DelayedCall(0.7f, [] {
            if (CommonUIManager* common = CommonUIManager::Instance()) common->PlayAddPointAnim();
        }).SetTarget(gameObject());
    }
    if (eng::GameObject* glow = afterglowSprite.Get()) {
        eng::Vector3 p = glow->transform()->LocalPosition();
        glow->transform()->SetLocalPosition({p.x, p.y, 0});
        // The last showing left the glow at whatever angle it had reached, and the relative turn
        // below starts from the current one.
        glow->transform()->SetLocalEulerAngles({0, 0, 0});
        eng::Tween::LocalRotate(glow->transform(), eng::Vector3(0, 0, 180), 6.0f)
            .SetRelative()
            .SetLoops(-1, eng::LoopType::Restart);
    }
}

void RewardTreasureManager::ClickNextButton() {
    PlayButtonSound();
    GameManager* gm = GameManager::Instance();
    // The high level is 6 once level 5 has been cleared; at other levels the button leads to the
    // title.
    if (gm && GameSaveData::GetHighLevel() == 6) {
        gm->SetState(GameManager::METAGAME);
        // The shop is left by the common home button: it must be there.
        if (CommonUIManager* common = CommonUIManager::Instance()) common->ShowHomeButton(true);
    } else if (gm) {
        gm->SetState(GameManager::TITLE);
    }
    Hide();
}

// The glow and the anchor carry their own tweens, so killing those of this object is not enough:
// the glow's loop has no end and would go on turning while hidden.
void RewardTreasureManager::Hide() {
    eng::Tween::Kill(gameObject());
    if (afterglowSprite) eng::Tween::Kill(afterglowSprite.Get());
    if (treasureAnchor) eng::Tween::Kill(treasureAnchor.Get());
    if (CommonUIManager* common = CommonUIManager::Instance()) common->StopAddPointAnim();
    SetActive(rootObj, false);
}

}  // namespace game
