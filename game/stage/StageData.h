// The root of a stage: the row of crushable objects (front first) and the goal
// marker behind the last of them.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/stage/CrushObject.h"

namespace game {

class StageData : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> goalObj;
    std::vector<eng::Ref<CrushObject>> objectList;

    eng::GameObject* GoalObj() const { return goalObj.Get(); }
    const std::vector<eng::Ref<CrushObject>>& ObjectList() const { return objectList; }
    int MaxObjNum() const { return static_cast<int>(objectList.size()); }

    void AddObject(CrushObject* _obj) { objectList.emplace_back(_obj); }
    // Keeps the marker's local x and y.
    void SetGoalLocalPosZ(float _posZ);
    // Objects whose HP has run out, whether or not their body still shows.
    int GetDestroyObjNum() const;
};

}  // namespace game
