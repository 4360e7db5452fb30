/*
 * Moves a piece between two parents as it touches and leaves the belt: the current stage on
 * contact, the manager's anchor on parting. Update checks its height separately and destroys it at
 * the limit.
 */
#include "game/stage/BrokenObject.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/stage/StageData.h"
#include "game/stage/StageManager.h"

namespace game {

namespace {
bool IsConveyor(const eng::Collision& c) { return c.gameObject && c.gameObject->CompareTag(BrokenObject::CONVEYOR_TAG); }
}  // namespace

void BrokenObject::Update() {
    // The height is measured from the current parent, so changing parents can change it; exactly
    // -10 already removes the piece.
    if (transform()->LocalPosition().y <= REMOVE_HEIGHT) eng::Destroy(gameObject());
}

void BrokenObject::OnCollisionEnter(const eng::Collision& collision) {
    if (!IsConveyor(collision)) return;
    StageManager* stage = StageManager::Instance();
    if (!stage) return;
    if (StageData* current = stage->StageObj()) transform()->SetParent(current->transform(), true);
}

void BrokenObject::OnCollisionExit(const eng::Collision& collision) {
    // A belt that was destroyed reports its end with no object.
    if (!IsConveyor(collision)) return;
    StageManager* stage = StageManager::Instance();
    if (!stage) return;
    if (eng::Transform* anchor = stage->BrokenObjectAnchor()) transform()->SetParent(anchor, true);
}

}  // namespace game
