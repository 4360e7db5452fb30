// The designer-made stages, in level order. The length of the list is the
// stage count: it sets the level loop and the boss rhythm even when random
// stages are played.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/SingletonCustom.h"

namespace game {

class StageData;

class StageListManager : public SingletonCustom<StageListManager> {
public:
    struct StageObjects {
        // A stage template; its root carries StageData.
        eng::Ref<eng::GameObject> obj;
    };

    std::vector<StageObjects> stageList;

    // A live copy of entry `_no` at the template's own place, with no parent;
    // null (logged) for a number outside the list or a template without StageData.
    StageData* InstantiateObj(int _no);
    int GetNum() const { return static_cast<int>(stageList.size()); }

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
