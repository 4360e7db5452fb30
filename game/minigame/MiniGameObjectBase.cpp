/*
 * Links a spawned object to its game and varies its size, height and turn within the object's own
 * ranges.
 */
#include "game/minigame/MiniGameObjectBase.h"

#include "engine/scene/Transform.h"
#include "game/minigame/MiniGameBase.h"

namespace game {

void MiniGameObjectBase::Init(MiniGameBase* _miniGame) { miniGame = _miniGame; }

// Needs Init first: the random numbers come from the game, and without one nothing changes.
void MiniGameObjectBase::ApplyRandomPlacement() {
    MiniGameBase* game = miniGame.Get();
    if (!game) return;
    eng::Transform* t = transform();
    const float batch = isChangeBatchScale ? game->Range(minBatchRandomScale, maxBatchRandomScale) : 1.0f;
    const eng::Vector3 axis{game->Range(minRandomScale.x, maxRandomScale.x), game->Range(minRandomScale.y, maxRandomScale.y),
                            game->Range(minRandomScale.z, maxRandomScale.z)};
    // Scale, height and turn build on the values already there, so calls add up: an offsetPosY of
    // 0.5 applied twice raises the object by 1.
    t->SetLocalScale(t->LocalScale() * axis * batch);
    eng::Vector3 p = t->LocalPosition();
    p.y += offsetPosY;
    t->SetLocalPosition(p);
    const eng::Vector3 turn{game->Range(minRandomRot.x, maxRandomRot.x), game->Range(minRandomRot.y, maxRandomRot.y),
                            game->Range(minRandomRot.z, maxRandomRot.z)};
    t->SetLocalEulerAngles(t->LocalEulerAngles() + turn);
}

}  // namespace game
