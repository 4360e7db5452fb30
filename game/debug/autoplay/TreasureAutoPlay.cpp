/*
 * Reports each showing of the treasure screen once, then taps its next control until the screen
 * goes. InFront clears the per-showing state while the screen is hidden, and Play relies on it
 * having just found the screen.
 */
#include "game/debug/autoplay/TreasureAutoPlay.h"

#include <string>

#include "engine/scene/World.h"
#include "game/debug/AutoPlayer.h"
#include "game/rewards/RewardTreasureManager.h"

namespace game {

bool TreasureAutoPlay::InFront(AutoPlayer&) {
    RewardTreasureManager* treasure = eng::FindObjectOfType<RewardTreasureManager>();
    const bool shown = treasure && treasure->IsShow();
    if (!shown) {
        openedAt_ = -1;
        reported_ = false;
    }
    return shown;
}

void TreasureAutoPlay::Play(AutoPlayer& player) {
    RewardTreasureManager* treasure = eng::FindObjectOfType<RewardTreasureManager>();
    const double now = AutoPlayer::Now();
    if (!reported_) {
        std::string line = "treasure: " + std::to_string(static_cast<int>(treasure->gaugeNum)) + "%";
        // Crusher 0 is a real prize, so only a negative number means none.
        if (treasure->gaveCrusher >= 0) line += " crusher " + std::to_string(treasure->gaveCrusher);
        if (treasure->gaveCoins > 0) line += " +" + std::to_string(treasure->gaveCoins) + " coins";
        player.Say(line + "  " + AutoPlayer::Held());
        reported_ = true;
    }
    if (!treasure->IsOpened() || !treasure->nextButton || !treasure->nextButton->activeInHierarchy()) return;
    // The 1.5 seconds run from the first frame on which the control is usable; after that, taps
    // repeat every 0.6 seconds.
    if (openedAt_ < 0) openedAt_ = now;
    if (now - openedAt_ < 1.5 || now < waitUntil_) return;
    player.Tap(treasure->nextButton.Get());
    waitUntil_ = now + 0.6;
}

}  // namespace game
