/*
 * Drives one purchase as a small state machine spread over many frames. InFront decides whether a
 * visit is due, records the pick and the coins held, and claims the screen until the step is Idle
 * again. Play then does at most one thing per call: it moves a running drag, waits, gives up, or
 * performs the current step. Next is the normal way from one step to the following one and
 * restarts the timers, while Fail and the end of a visit set Idle directly. The pick and the
 * starting balance must stay unchanged throughout, since the last check compares against them.
 */
#include "game/debug/autoplay/SkinShopAutoPlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/minigame/MiniGameCheckManager.h"
#include "game/rewards/SkinSelectBtn.h"
#include "game/rewards/SkinSelectScene.h"
#include "game/save/GameSaveData.h"
#include "game/stage/BGListManager.h"
#include "game/stage/CrusherListManager.h"
#include "game/stage/MainScene.h"
#include "game/ui/DM.h"
#include "game/ui/ScrollManager.h"
#include "game/ui/SpriteButtonController.h"

namespace game {

namespace {

// Seconds a step may take before the run is given up.
constexpr double kStepTimeout = 15;
// A finger's drag: interface units per frame, and frames held still before it
// lifts (so the list does not fly on).
constexpr float kDragStep = 36;
constexpr int kHoldFrames = 3;
// An item counts as in view when its centre is this far inside the window.
constexpr float kInView = 80;

// Every state but CLOSE counts as open here, whereas the Yes step presses a button at OPEN alone.
bool DialogOpen() {
    DM* dm = eng::FindObjectOfType<DM>();
    return dm && dm->mDialogState != DM::CLOSE;
}

// The mini-game offer stands over the title: the purchase waits until it has gone.
bool OfferUp() {
    const MiniGameCheckManager* offer = eng::FindObjectOfType<MiniGameCheckManager>();
    return offer && offer->IsShow();
}

bool Owned(const SkinShopAutoPlay::Pick& p) {
    return p.background ? GameSaveData::IsUnlockBG(p.number) : GameSaveData::IsUnlockCrusher(p.number);
}

}  // namespace

// Both lists go through one comparison, so the result is the lowest price across crushers and
// backgrounds. With nothing left to buy, found stays false and the other fields mean nothing.
SkinShopAutoPlay::Pick SkinShopAutoPlay::Cheapest() {
    Pick best;
    auto offer = [&](bool background, int number, int price) {
        // An equal price does not replace the earlier pick. With a crusher and a background both
        // at 800, the crusher stays because its list is walked first.
        if (best.found && price >= best.price) return;
        best = {true, background, number, price};
    };
    if (CrusherListManager* list = CrusherListManager::Instance()) {
        for (int n = 0; n < list->GetNum(); ++n) {
            const auto c = list->GetCategory(n);
            const bool sold = c == CrusherListManager::Category::NORMAL || c == CrusherListManager::Category::REWARDED_VIDEO;
            if (sold && !GameSaveData::IsUnlockCrusher(n)) offer(false, n, list->GetPrice(n));
        }
    }
    if (BGListManager* list = BGListManager::Instance()) {
        for (int n = 0; n < list->GetNum(); ++n)
            if (!list->IsDailyBonus(n) && !GameSaveData::IsUnlockBG(n)) offer(true, n, list->GetPrice(n));
    }
    return best;
}

// The timeout counts from here, so the wait is part of it. Repeated taps within a step move only
// waitUntil_ and therefore do not extend the step's time.
void SkinShopAutoPlay::Next(Step step, double wait) {
    step_ = step;
    stepStart_ = AutoPlayer::Now();
    waitUntil_ = stepStart_ + wait;
    dragFrames_ = 0;
}

bool SkinShopAutoPlay::Waiting() const { return AutoPlayer::Now() < waitUntil_; }

// Lifts the finger as well, because a failure can come while a touch is down.
void SkinShopAutoPlay::Fail(AutoPlayer& player, const std::string& why) {
    step_ = Step::Idle;
    player.TouchUp();
    player.Fail("skinshop: " + why);
}

// Looks the button up afresh on each call. Index 1 holds the backgrounds and 0 the crushers; null
// means that there is no shop or no button with the picked number.
SkinSelectBtn* SkinShopAutoPlay::Target() const {
    SkinSelectScene* shop = SkinSelectScene::Instance();
    if (!shop) return nullptr;
    for (const auto& b : shop->selectSkinBtn[pick_.background ? 1 : 0])
        if (b && b->skinNo == pick_.number) return b.Get();
    return nullptr;
}

bool SkinShopAutoPlay::InFront(AutoPlayer& player) {
    if (step_ == Step::Open && OfferUp()) {
        // Not yet in the shop: it is tried again once the title is back.
        step_ = Step::Idle;
        // One less than the levels played makes the visit due again: after level 3 this stores 2,
        // and the test 3 <= 2 below no longer blocks it.
        checkedAfterLevel_ = player.LevelsPlayed() - 1;
        return false;
    }
    // A visit under way keeps the screen even though the game has left TITLE for the shop.
    if (step_ != Step::Idle) return true;
    GameManager* gm = GameManager::Instance();
    MainScene* main = MainScene::Instance();
    SceneManager* sm = SceneManager::Instance();
    // Once per return to the title after a result, with its controls up.
    if (!gm || !main || gm->CurrentState() != GameManager::TITLE) return false;
    if (player.LevelsPlayed() <= checkedAfterLevel_) return false;
    if (!main->shopButton || !main->shopButton->activeInHierarchy() || DialogOpen() || OfferUp() || (sm && sm->GetFadeFlg()))
        return false;
    // Noted before the price is looked at, so a pick that is missing or too dear is not worked out
    // again each frame but only after another level.
    checkedAfterLevel_ = player.LevelsPlayed();
    pick_ = Cheapest();
    heldBefore_ = GameSaveData::GetHavePoint();
    if (!pick_.found || heldBefore_ < pick_.price) return false;
    Next(Step::Open, 0.3);
    return true;
}

void SkinShopAutoPlay::Play(AutoPlayer& player) {
    SkinSelectScene* shop = SkinSelectScene::Instance();
    GameManager* gm = GameManager::Instance();
    if (!shop || !gm) return Fail(player, "the shop is not in this build");
    // A drag in progress goes on every frame, waits or not.
    if (dragFrames_ > 0) {
        // Only the frames above kHoldFrames move the finger, leftwards; the last three repeat the
        // same position before it lifts.
        dragX_ += dragFrames_ > kHoldFrames ? -kDragStep : 0;
        player.TouchMove({dragX_, shop->scrollWindow->transform()->Position().y});
        if (--dragFrames_ == 0) {
            player.TouchUp();
            waitUntil_ = AutoPlayer::Now() + 0.3;
        }
        return;
    }
    if (Waiting() || player.Touching()) return;
    // Several drags may be needed to reach an item, and they all share the one limit of the Scroll
    // step.
    if (AutoPlayer::Now() - stepStart_ > kStepTimeout) return Fail(player, "a step of the purchase did not happen");

    switch (step_) {
        case Step::Idle: return;
        case Step::Open:
            // Both the state and the visible root are required. Until then the bag control is
            // tapped again every 0.6 seconds, so a tap that had no effect is made up for.
            if (gm->CurrentState() == GameManager::SKIN_SELECT && shop->rootObj->activeInHierarchy()) {
                // A crusher goes straight to scrolling with no tab check, so this relies on the
                // shop opening with the crusher list.
                Next(pick_.background ? Step::Tab : Step::Scroll, 0.4);
            } else if (MainScene* main = MainScene::Instance()) {
                player.Tap(main->shopButton.Get());
                waitUntil_ = AutoPlayer::Now() + 0.6;
            }
            return;
        case Step::Tab:
            if (shop->GetTabType() == SkinSelectScene::TabType::BACK_GROUND) {
                Next(Step::Scroll, 0.3);
            } else {
                player.Tap(shop->tabSprite[1].Get());
                waitUntil_ = AutoPlayer::Now() + 0.6;
            }
            return;
        case Step::Scroll: {
            SkinSelectBtn* target = Target();
            ScrollManager* scroll = shop->scrollManager.Get();
            if (!target || !target->Button() || !scroll || !shop->scrollWindow)
                return Fail(player, "the item has no button in the list");
            // Positions are read only once the list is at rest; measured in motion, the next drag
            // would be the wrong length.
            if (scroll->IsScrollFlg() || scroll->IsGliding()) return;  // still settling
            const eng::Rect window = shop->scrollWindow->WorldRect();
            const float x = target->Button()->transform()->Position().x;
            // With a window from 0 to 600, the centre must lie between 80 and 520.
            if (x >= window.x + kInView && x <= window.xMax() - kInView) {
                Next(Step::Touch, 0.2);
                return;
            }
            // The list opens at its start, so what is out of view lies to the right.
            if (x < window.x + kInView) return Fail(player, "the list scrolled past the item");
            // The list moves a little less than the finger, after the first few units.
            const float need = x - (window.xMax() - kInView);
            // The cap keeps the finger inside the window: it starts 50 units from the right edge
            // and, even with the rounding below, ends at least 34 from the left. For an item 180
            // units short in a window 600 wide, travel is 180 / 0.9 + 40 = 240, under the cap of
            // 480.
            const float travel = std::min(need / 0.9f + 40.0f, window.width - 120.0f);
            dragX_ = window.xMax() - 50;
            player.TouchDown({dragX_, shop->scrollWindow->transform()->Position().y});
            // Rounds up to whole steps and adds the still frames: 240 / 36 gives 6, plus 1 makes 7
            // moves (252 units), plus 3 makes 10 frames. A distance cut by the cap is finished by
            // another drag when this step runs again.
            dragFrames_ = static_cast<int>(travel / kDragStep) + 1 + kHoldFrames;
            return;
        }
        case Step::Touch: {
            SkinSelectBtn* target = Target();
            if (!target || !target->Button()) return Fail(player, "the item has no button in the list");
            player.Tap(target->Button()->gameObject());
            Next(Step::Buy, 0.6);
            return;
        }
        case Step::Buy:
            // Confirms the choice before any coins are spent, as the touch could have landed on a
            // neighbour.
            if (!shop->isSelectSomething || shop->tempSelectSkinNo != pick_.number)
                return Fail(player, "touching the item did not choose it");
            player.Tap(shop->buyButton->gameObject());
            Next(Step::Yes, 0.7);
            return;
        case Step::Yes: {
            // Ownership is tested before the dialog, so once the purchase is stored no further
            // button is pressed. Until then the first dialog button is tapped again every half
            // second.
            if (Owned(pick_)) {
                const int held = GameSaveData::GetHavePoint();
                // Exactly the price must be gone: 964 held before and a price of 800 must leave
                // 164.
                if (held != heldBefore_ - pick_.price)
                    return Fail(player, "the store holds " + std::to_string(held) + " coins after the purchase");
                char line[160];
                std::snprintf(line, sizeof line, "skinshop: bought %s %d for %d coins, held %d",
                              pick_.background ? "background" : "crusher", pick_.number, pick_.price, held);
                player.Say(line);
                Next(Step::Return, 0.8);
                return;
            }
            DM* dm = eng::FindObjectOfType<DM>();
            if (dm && dm->mDialogState == DM::OPEN && !dm->mDialogButton.empty() && dm->mDialogButton[0]) {
                player.Tap(dm->mDialogButton[0]->gameObject());
                waitUntil_ = AutoPlayer::Now() + 0.5;
            }
            return;
        }
        case Step::Return:
            if (gm->CurrentState() == GameManager::TITLE) {
                // checkedAfterLevel_ already equals the levels played, so being Idle on the title
                // does not start a second visit.
                step_ = Step::Idle;
            } else if (shop->returnButton) {
                player.Tap(shop->returnButton->gameObject());
                waitUntil_ = AutoPlayer::Now() + 0.6;
            }
            return;
    }
}

}  // namespace game
