// Builds the stage of each level (a designer-made one from the stage list, or a
// random row of ten objects from graded groups), moves it toward the finishing
// line while the level runs, and says when its goal marker has arrived.
//
// Depth runs along world z: the stage moves toward +z, objects further along
// the row have smaller local z, and the goal marker has the smallest of all.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SingletonCustom.h"
#include "game/stage/CrushObject.h"
#include "game/stage/StageData.h"

namespace game {

class StageManager : public SingletonCustom<StageManager> {
public:
    struct CrushObjGroup {
        std::vector<eng::Ref<CrushObject>> templates;
    };

    // Objects in a random stage.
    static constexpr int RANDOM_OBJECT_NUM = 10;
    static constexpr float DEFAULT_MOVE_SPEED = 2.0f;

    // True: the level's stage comes from the stage list; false: a random stage.
    bool isFixedStage = true;
    // Units per second along +z.
    float moveSpeed = DEFAULT_MOVE_SPEED;
    // The template random stages start from: the goal marker and no objects.
    eng::Ref<StageData> baseStage;
    eng::Ref<eng::Transform> stageAnchor;
    // Loose debris of broken objects; emptied at each build.
    eng::Ref<eng::Transform> brokenObjectAnchor;
    // The finishing line.
    eng::Ref<eng::Transform> goalAnchor;
    // Graded groups of object templates; groups 0 to 3 serve levels 1 to 12.
    std::vector<CrushObjGroup> crushObjGroup;

    eng::Ref<StageData> stageObj;
    bool isMove = false;
    int objectGroupNo = -1;
    int objectCreateCount = 0;

    StageData* StageObj() const { return stageObj.Get(); }
    float MoveSpeed() const { return moveSpeed; }
    eng::Transform* BrokenObjectAnchor() const { return brokenObjectAnchor.Get(); }

    // The group of a level's random stage: 0 for levels up to 3, 1 for 4 to 6,
    // 2 for 7 to 9, 3 for 10 to 12, -1 (a group per object) beyond.
    static int GroupNoForLevel(int level);

    // Builds the coming level's stage; `_stageNo` counts only for a fixed stage.
    // A number outside the stage list builds a random stage instead (logged).
    void Init(int _stageNo);
    void StartMove() { isMove = true; }
    bool IsGoal() const;
    void CreateRandomObjectStage();

protected:
    void Update() override;

private:
    // A template of group `group`, or of another group when that one is empty.
    CrushObject* DrawTemplate(int group);
};

}  // namespace game
