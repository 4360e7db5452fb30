/*
 * Moves the goal marker along the row and counts the destroyed objects.
 */
#include "game/stage/StageData.h"

#include "engine/scene/Transform.h"

namespace game {

void StageData::SetGoalLocalPosZ(float _posZ) {
    eng::GameObject* goal = goalObj.Get();
    if (!goal) return;
    eng::Vector3 p = goal->transform()->LocalPosition();
    p.z = _posZ;
    goal->transform()->SetLocalPosition(p);
}

int StageData::GetDestroyObjNum() const {
    int n = 0;
    for (const auto& o : objectList)
        if (const CrushObject* c = o.Get(); c && c->HP() <= 0) n++;
    return n;
}

}  // namespace game
