/*
 * Takes the daily gift through the same controls a player would press. InFront says whether there
 * is anything to do and, while the window is closed, forgets the previous claim. Play then reads
 * the next step from what is on screen and makes at most one tap per call, with half a second
 * between taps.
 */
#include "game/debug/autoplay/DailyBonusAutoPlay.h"

#include <string>

#include "engine/scene/World.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/rewards/DailyBonus.h"
#include "game/rewards/DailyItem.h"
#include "game/stage/MainScene.h"

namespace game {

namespace {

bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }

std::string Describe(const DailyItem& gift) {
    switch (gift.dailyItem) {
        case DailyItem::COIN: return "coins +" + std::to_string(gift.num);
        case DailyItem::BG: return "background " + std::to_string(DailyItem::BGNo(gift.num));
        case DailyItem::WASHER: return "crusher " + std::to_string(DailyItem::WasherNo(gift.num));
    }
    return "?";
}

}  // namespace

bool DailyBonusAutoPlay::InFront(AutoPlayer&) {
    DailyBonus* daily = eng::FindObjectOfType<DailyBonus>();
    if (!daily) return false;
    if (daily->GetShowFlg()) return true;
    claimedAt_ = -1;
    claimedIndex_ = -1;
    reported_ = false;
    GameManager* gm = GameManager::Instance();
    MainScene* main = MainScene::Instance();
    if (!gm || !main || gm->CurrentState() != GameManager::TITLE) return false;
    return Shown(main->bonusButton) && daily->IsClaimableNow();
}

void DailyBonusAutoPlay::Play(AutoPlayer& player) {
    // Relies on InFront having just answered true: the window object, and the main scene while the
    // window is closed, are used without a check.
    DailyBonus* daily = eng::FindObjectOfType<DailyBonus>();
    const double now = AutoPlayer::Now();
    // The gift count passing the claimed index shows that the gift was really taken. This stands
    // before the wait below, so the report is not held back. The index starts at 0, so index 2 is
    // reported as gift 3.
    if (claimedAt_ >= 0 && !reported_ && daily->getPresentNum > claimedIndex_) {
        if (DailyItem* gift = daily->itemList[claimedIndex_].Get())
            player.Say("daily: gift " + std::to_string(claimedIndex_ + 1) + " " + Describe(*gift) + "  " +
                       AutoPlayer::Held());
        reported_ = true;
    }
    if (now < waitUntil_) return;
    waitUntil_ = now + 0.5;
    if (!daily->GetShowFlg()) {
        player.Tap(MainScene::Instance()->bonusButton.Get());
        return;
    }
    if (claimedAt_ < 0 && Shown(daily->okButton)) {
        // Noted before the tap, because claiming moves the count on and the gift's own index would
        // be lost.
        claimedIndex_ = daily->getPresentNum;
        player.Tap(daily->okButton.Get());
        claimedAt_ = now;
        return;
    }
    // Watch the gift land, then leave by the close control once it is back.
    if (claimedAt_ >= 0 && now - claimedAt_ < 2.0) return;
    if (Shown(daily->returnButton)) player.Tap(daily->returnButton.Get());
}

}  // namespace game
