/*
 * Decides from saved progress when the next mini-game offer is due and which type it brings.
 * IsOfferDue compares two saved levels, and Decline raises the stored one to the high level, which
 * starts the interval again.
 */
#include "game/minigame/MiniGameSchedule.h"

#include <algorithm>

#include "engine/prefs/SettingsStore.h"
#include "game/minigame/MiniGameScene.h"
#include "game/save/GameSaveData.h"

namespace game {

bool MiniGameSchedule::IsOfferDue() {
    // A player who never had a mini-game counts from level 1.
    const int since = std::max(GameSaveData::GetPlayMiniGameLevel(), 1);
    // For a new player at high level 4 this is 4 - 1 = 3, so the offer is due.
    return GameSaveData::GetHighLevel() - since >= OFFER_INTERVAL;
}

int MiniGameSchedule::NextType(int type) {
    if (type < 0 || type >= MiniGameScene::MAX) return 0;
    const MiniGameScene* scene = MiniGameScene::Current();
    // The last step, k == MAX, comes back to `type` itself, so a scene that has only that game
    // repeats it.
    for (int k = 1; k <= MiniGameScene::MAX; ++k) {
        const int next = (type + k) % MiniGameScene::MAX;
        if (!scene || scene->HasGame(next)) return next;
    }
    return (type + 1) % MiniGameScene::MAX;
}

void MiniGameSchedule::Decline() {
    GameSaveData::SetPlayMiniGameLevel(GameSaveData::GetHighLevel());
    eng::Prefs::Save();
}

}  // namespace game
