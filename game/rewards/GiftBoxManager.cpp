/*
 * Runs one showing of the gift-box screen. Show resets the state through Init; each accepted
 * ClickGiftBox then records the box in openBoxNoList, pays a drawn amount and puts a label and a
 * coin burst in the box's place. The length of openBoxNoList against selectNum decides when
 * choosing ends: at three boxes the video is offered and noThanksButton follows two seconds later,
 * at six nextButton appears. CheckGiftBox and GetNextStageNo work apart from the showing, on the
 * stored counts and the high level.
 */
#include "game/rewards/GiftBoxManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "game/flow/AdManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/rewards/GiftBoxScript.h"
#include "game/rewards/GiftCoin.h"
#include "game/rewards/GiftCoinAnimation.h"
#include "game/rewards/RewardControls.h"
#include "game/save/GameDataParams.h"
#include "game/save/GameSaveData.h"

namespace game {

using namespace rewards;

std::string GiftBoxManager::InfoText(int n) { return "Please choose " + std::to_string(n) + " gifts!"; }

int GiftBoxManager::PointFor(int r) {
    if (r < 35) return 200;
    // This bound is inclusive: a draw of 64 still pays 300, and 65 is the first to pay 500.
    if (r <= 64) return 300;
    if (r < 85) return 500;
    if (r < 95) return 1000;
    return 2000;
}

// An amount added to PointFor needs its own case here, or its box sends only 3 coins. The 16
// sprites asked of a GiftCoinAnimation cover the largest answer.
int GiftBoxManager::FlyingCoins(int point) {
    switch (point) {
        case 200: return 3;
        case 300: return 5;
        case 500: return 8;
        case 1000: return 12;
        case 2000: return 16;
        default: return 3;
    }
}

// The count rises even when a level such as 11, with (level - 1) % 5 == 0, holds back a box
// already earned, so the box comes at the next call whose level allows it. From the defaults 1 and
// 10, nine calls count up to 10 and the tenth answers true unless held back.
bool GiftBoxManager::CheckGiftBox() {
    const int c = eng::Prefs::GetInt(PREF_GIFT_BOX_CLEAR_COUNT, DEFAULT_CLEAR_COUNT);
    const int n = eng::Prefs::GetInt(PREF_GIFT_BOX_CREAR_NUM, DEFAULT_CREAR_NUM);
    const int level = GameSaveData::GetHighLevel();
    bool due = false;
    if (c < n || (level - 1) % 5 == 0) {
        eng::Prefs::SetInt(PREF_GIFT_BOX_CLEAR_COUNT, c + 1);
    } else {
        eng::Prefs::SetInt(PREF_GIFT_BOX_CREAR_NUM, eng::Random::Range(10, 13));
        // Restarts at 0, not at the default 1, so a need of 10 now takes ten counting calls before
        // the one that is due.
        eng::Prefs::SetInt(PREF_GIFT_BOX_CLEAR_COUNT, 0);
        due = true;
    }
    eng::Prefs::Save();
    return due;
}

// Adds the levels still to be counted to the high level, then steps once past a multiple of 5 or
// of BonusStageInterval, which must not be 0. High level 8 with count 8 and need 10 gives 10, so
// the answer is 11.
int GiftBoxManager::GetNextStageNo() {
    const int c = eng::Prefs::GetInt(PREF_GIFT_BOX_CLEAR_COUNT, DEFAULT_CLEAR_COUNT);
    const int n = eng::Prefs::GetInt(PREF_GIFT_BOX_CREAR_NUM, DEFAULT_CREAR_NUM);
    const int h = GameSaveData::GetHighLevel() + n - c;
    const int i = GameDataParams::BonusStageInterval;
    return (h % i == 0 || h % 5 == 0) ? h + 1 : h;
}

void GiftBoxManager::Awake() { SetActive(rootObj, false); }

void GiftBoxManager::Resume() { selectNum = SELECT_NUM; }

void GiftBoxManager::OnDisable() { StopNoThanksDelay(); }

void GiftBoxManager::Update() { SetActive(rewardFade, !VideoAvailable()); }

void GiftBoxManager::Show() {
    // Every showing starts at three boxes: six are a video's reward for one showing.
    selectNum = SELECT_NUM;
    SetActive(rootObj, true);
    Init();
}

void GiftBoxManager::Init() {
    SetActive(nextButton, false);
    SetActive(rewardButton, false);
    SetActive(noThanksButton, false);
    if (auto* t = dynamic_cast<eng::Texted*>(infoText.Get())) t->SetText(InfoText(selectNum));
    openBoxCount = 0;
    openBoxNoList.clear();
    openBoxPointList.clear();
    // With selectNum at 3 this makes six slots, so boxes opened after a video find theirs without
    // a resize.
    coins.assign(static_cast<size_t>(selectNum) * 2, {});
    giftCoinAnims.assign(static_cast<size_t>(selectNum) * 2, {});
    paidPoint = 0;
    // Opened boxes were switched off; enabling them again also restarts their wobble through
    // OnEnable.
    for (auto& box : giftBox)
        if (GiftBoxScript* b = box.Get()) b->gameObject()->SetActive(true);
}

void GiftBoxManager::Hide() {
    StopNoThanksDelay();
    SetActive(rootObj, false);
    // Labels and bursts hang under the boxes' parent, not under the boxes, so they would still be
    // there at the next showing.
    for (auto& c : coins)
        if (GiftCoin* label = c.Get()) eng::Destroy(label->gameObject());
    for (auto& a : giftCoinAnims)
        if (GiftCoinAnimation* burst = a.Get()) eng::Destroy(burst->gameObject());
    coins.clear();
    giftCoinAnims.clear();
}

int GiftBoxManager::AddRandomPoint() {
    const int point = PointFor(eng::Random::Range(0, 100));
    GameSaveData::AddHavePoint(point, true);
    return point;
}

void GiftBoxManager::ClickGiftBox(int _no) {
    if (IsEndSelectAll() || _no < 0 || _no >= static_cast<int>(giftBox.size())) return;
    if (std::find(openBoxNoList.begin(), openBoxNoList.end(), _no) != openBoxNoList.end()) return;
    GiftBoxScript* box = giftBox[_no].Get();
    if (!box) return;
    // Recorded first, because the slot and the IsEndSelectAll test below both count this box.
    openBoxNoList.push_back(_no);
    openBoxCount = static_cast<int>(openBoxNoList.size());
    box->gameObject()->SetActive(false);

    int point = 0;
    {
        // The count-up's start and the box's coins: one saved event.
        eng::Prefs::Transaction open;
        // The old balance has to be read before AddRandomPoint raises it, or the count-up would
        // start at its end.
        GameSaveData::SetPrevHavePoint(GameSaveData::GetHavePoint(), true);
        point = AddRandomPoint();
    }
    paidPoint += point;
    openBoxPointList.push_back(point);
    if (CommonUIManager* common = CommonUIManager::Instance()) common->PlayAddPointAnim();

    const size_t slot = openBoxNoList.size() - 1;
    // With the box's own parent, the same local position puts label and burst where it stood, and
    // they show although the box is switched off.
    eng::Transform* parent = box->transform()->Parent();
    const eng::Vector3 at = box->transform()->LocalPosition();
    if (eng::GameObject* prefab = coin.Get()) {
        eng::GameObject* label = eng::Instantiate(prefab, parent);
        label->transform()->SetLocalPosition(at);
        label->SetActive(true);
        if (auto* g = label->GetComponent<GiftCoin>()) {
            g->SetPoint(point);
            if (slot < coins.size()) coins[slot] = g;
        }
    }
    if (eng::GameObject* prefab = giftCoinAnimTemplate.Get()) {
        eng::GameObject* burst = eng::Instantiate(prefab, parent);
        burst->transform()->SetLocalPosition(at);
        burst->SetActive(true);
        if (auto* anim = burst->GetComponent<GiftCoinAnimation>()) {
            if (slot < giftCoinAnims.size()) giftCoinAnims[slot] = anim;
            anim->Play(FlyingCoins(point), coinMoveAnchor.Get());
        }
    }

    if (IsEndSelectAll()) {
        for (auto& b : giftBox)
            if (GiftBoxScript* s = b.Get()) s->StopShake();
        if (selectNum > 5)
            SetActive(nextButton, true);
        else
            ShowRewardButton();
    }
    PlayButtonSound();
}

void GiftBoxManager::ShowRewardButton() {
    SetActive(rewardButton, true);
    StopNoThanksDelay();
    noThanksTask_ = StartCoroutine(NoThanksDelay());
}

eng::Task GiftBoxManager::NoThanksDelay() {
    co_await eng::Wait(2.0f);
    SetActive(noThanksButton, true);
}

void GiftBoxManager::StopNoThanksDelay() {
    if (noThanksTask_) StopCoroutine(noThanksTask_);
    noThanksTask_ = 0;
}

void GiftBoxManager::ClicRewardButton() {
    // True only with an AdManager present, so Instance() below needs no check of its own.
    if (!VideoAvailable()) return;
    PlayButtonSound();
    StopNoThanksDelay();
    // The answer may come when this manager is gone, so the callback checks a Ref instead of using
    // a bare pointer.
    const eng::Ref<GiftBoxManager> self = this;
    AdManager::Instance()->ShowRewardedVideo(AdManager::MORE_CHESTS, [self](bool success) {
        if (GiftBoxManager* m = self.Get()) m->CompleteRewardedVideo(success);
    });
}

// openBoxNoList is kept, so the three opened boxes count toward the six and three more can be
// chosen. The closed ones need a new PlayShake because the end of the first choice stopped them.
void GiftBoxManager::CompleteRewardedVideo(bool _success) {
    if (!_success) return;
    SetActive(rewardButton, false);
    SetActive(noThanksButton, false);
    selectNum = SELECT_NUM_AFTER_VIDEO;
    if (auto* t = dynamic_cast<eng::Texted*>(infoText.Get())) t->SetText(InfoText(selectNum));
    for (auto& b : giftBox)
        if (GiftBoxScript* s = b.Get(); s && s->gameObject()->activeSelf()) s->PlayShake();
}

void GiftBoxManager::ClickNextButton() {
    PlayButtonSound();
    Hide();
    if (onLeave) {
        // Emptied before the call, so it runs once and a callback that sets a new onLeave does not
        // lose it.
        auto next = std::move(onLeave);
        onLeave = nullptr;
        next();
    }
}

}  // namespace game
