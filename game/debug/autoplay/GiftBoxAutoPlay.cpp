/*
 * Picks gift boxes at random, then waits for the coins, reports the total and taps the way out,
 * acting at most once every 0.6 seconds. InFront resets the visit's state whenever the screen is
 * not showing. Play uses the manager unchecked, so InFront must have returned true first.
 */
#include "game/debug/autoplay/GiftBoxAutoPlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "game/debug/AutoPlayer.h"
#include "game/rewards/GiftBoxManager.h"
#include "game/rewards/GiftBoxScript.h"

namespace game {

namespace {
bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }
}  // namespace

bool GiftBoxAutoPlay::InFront(AutoPlayer&) {
    GiftBoxManager* gifts = eng::FindObjectOfType<GiftBoxManager>();
    const bool shown = gifts && gifts->IsShow();
    if (!shown) {
        doneAt_ = -1;
        reported_ = false;
        boxesReported_ = 0;
    }
    return shown;
}

void GiftBoxAutoPlay::Play(AutoPlayer& player) {
    GiftBoxManager* gifts = eng::FindObjectOfType<GiftBoxManager>();
    const double now = AutoPlayer::Now();
    // Runs ahead of the wait below, so a newly opened box is not held back by it. Box numbers
    // count from zero: a stored 0 prints as box 1.
    for (; boxesReported_ < gifts->openBoxPointList.size(); ++boxesReported_)
        player.Say("giftbox: box " + std::to_string(gifts->openBoxNoList[boxesReported_] + 1) + " +" +
                   std::to_string(gifts->openBoxPointList[boxesReported_]) + " coins  " + AutoPlayer::Held());
    if (now < waitUntil_) return;
    waitUntil_ = now + 0.6;
    if (!gifts->IsEndSelectAll()) {
        std::vector<GiftBoxScript*> closed;
        for (auto& box : gifts->giftBox)
            if (box && box->gameObject()->activeInHierarchy()) closed.push_back(box.Get());
        if (closed.empty()) {
            player.Fail("the gift-box screen has no box left to open");
            return;
        }
        std::uniform_int_distribution<size_t> pick(0, closed.size() - 1);
        player.Tap(closed[pick(player.Rng())]->gameObject());
        return;
    }
    // Negative means the choosing was not yet seen to be over; the 1.8 seconds run from the first
    // pass that gets here.
    if (doneAt_ < 0) doneAt_ = now;
    if (now - doneAt_ < 1.8) return;  // the coins land on the counter
    const eng::Ref<eng::GameObject>& leave = Shown(gifts->nextButton) ? gifts->nextButton : gifts->noThanksButton;
    if (!Shown(leave)) return;
    // The tap below repeats while the screen stays up; this flag keeps the total to one line.
    if (!reported_) {
        player.Say("giftbox: " + std::to_string(gifts->openBoxNoList.size()) + " boxes +" +
                   std::to_string(gifts->paidPoint) + " coins  " + AutoPlayer::Held());
        reported_ = true;
    }
    player.Tap(leave.Get());
}

}  // namespace game
