/*
 * Supplies the stage count to the save catalogue and builds live stages from the templates. The
 * count callback is registered in Awake and withdrawn in OnDestroy.
 */
#include "game/stage/StageListManager.h"

#include "engine/core/Log.h"
#include "game/save/GameCatalogue.h"
#include "game/stage/StageData.h"

namespace game {

void StageListManager::Awake() {
    // The saved level's loop number is counted against this list.
    GameCatalogue::SetStageCount([] {
        // Looked up at each call instead of capturing this, so the callback holds no pointer to a
        // manager.
        StageListManager* list = eng::FindObjectOfType<StageListManager>(true);
        return list ? list->GetNum() : 0;
    });
}

void StageListManager::OnDestroy() {
    GameCatalogue::SetStageCount(nullptr);
    SingletonCustom::OnDestroy();
}

StageData* StageListManager::InstantiateObj(int _no) {
    // Numbers start at 0. The range tests must come before the list is indexed.
    if (_no < 0 || _no >= GetNum() || !stageList[_no].obj) {
        eng::Log::Error("StageListManager: no stage " + std::to_string(_no) + " in a list of " +
                        std::to_string(GetNum()));
        return nullptr;
    }
    eng::GameObject* copy = eng::Instantiate(stageList[_no].obj.Get());
    StageData* data = copy ? copy->GetComponent<StageData>() : nullptr;
    if (!data) {
        eng::Log::Error("StageListManager: stage " + std::to_string(_no) + " has no StageData");
        // A copy without StageData would otherwise stay in the scene with no owner.
        if (copy) eng::Destroy(copy);
    }
    return data;
}

}  // namespace game
