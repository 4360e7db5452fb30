#include "game/debug/autoplay/MetaGameAutoPlay.h"

#include "game/debug/AutoPlayer.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/save/GameSaveData.h"

namespace game {

bool MetaGameAutoPlay::InFront(AutoPlayer&) {
    GameManager* gm = GameManager::Instance();
    const bool shown = gm && gm->CurrentState() == GameManager::METAGAME;
    if (!shown) seenAt_ = -1;
    return shown;
}

void MetaGameAutoPlay::Play(AutoPlayer& player) {
    const double now = AutoPlayer::Now();
    if (seenAt_ < 0) {
        seenAt_ = now;
        player.Say("metagame: visited at level " + std::to_string(GameSaveData::GetHighLevel()) +
                   ", left by the home button");
    }
    CommonUIManager* common = CommonUIManager::Instance();
    if (now - seenAt_ < 1.0 || now < waitUntil_ || !common) return;
    if (!common->homeButtonObj || !common->homeButtonObj->activeInHierarchy()) {
        if (now - seenAt_ > 10) player.Fail("the car-wash shop shows no home button");
        return;
    }
    player.Tap(common->homeButtonObj.Get());
    waitUntil_ = now + 0.6;
}

}  // namespace game
