/*
 * Init clears the old stage, builds the next and leaves it standing until StartMove; Update then
 * slides the whole stage root, so the objects keep their spacing. A fixed stage that cannot be
 * built falls back to a random one. Stage, goal and line may be missing: nothing moves then, or
 * the goal counts as not reached.
 */
#include "game/stage/StageManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/save/GameSaveData.h"
#include "game/stage/StageListManager.h"

namespace game {

int StageManager::GroupNoForLevel(int level) {
    if (level >= 0 && level <= 3) return 0;
    if (level >= 4 && level <= 6) return 1;
    if (level >= 7 && level <= 9) return 2;
    if (level >= 10 && level <= 12) return 3;
    // Negative levels end here too, together with those above 12.
    return -1;
}

void StageManager::Init(int _stageNo) {
    if (StageData* old = stageObj.Get()) eng::Destroy(old->gameObject());
    // Dropped at once, so that a build which fails leaves no stage instead of the old one.
    stageObj.Reset();
    if (eng::Transform* debris = brokenObjectAnchor.Get())
        for (eng::Transform* child : debris->Children()) eng::Destroy(child->gameObject());

    // Worked out for fixed stages as well, because their fallback needs it.
    objectGroupNo = GroupNoForLevel(GameSaveData::LevelInRange(GameSaveData::GetHighLevel()));

    bool built = false;
    if (isFixedStage) {
        StageListManager* list = StageListManager::Instance();
        if (StageData* stage = list ? list->InstantiateObj(_stageNo) : nullptr) {
            // Passing false keeps the template's local rotation and scale under the anchor instead
            // of its world placement.
            stage->transform()->SetParent(stageAnchor.Get(), false);
            stage->transform()->SetLocalPosition({0, 0, 0});
            stageObj = stage;
            built = true;
        } else {
            eng::Log::Error("StageManager: stage " + std::to_string(_stageNo) + " cannot be built; a random stage is played");
        }
    }
    if (!built) CreateRandomObjectStage();
    isMove = false;
}

CrushObject* StageManager::DrawTemplate(int group) {
    const int groups = static_cast<int>(crushObjGroup.size());
    if (groups == 0) return nullptr;
    if (group < 0 || group >= groups) group = eng::Random::Range(0, groups);
    auto pick = [](const CrushObjGroup& g) -> CrushObject* {
        // An empty list has no valid index to draw.
        if (g.templates.empty()) return nullptr;
        return g.templates[eng::Random::Range(0, static_cast<int>(g.templates.size()))].Get();
    };
    // A null template counts as a miss too. With four groups and nothing from group 2, the loop
    // tries 3, 0 and 1.
    if (CrushObject* t = pick(crushObjGroup[group])) return t;
    // An empty group: the next one that has templates stands in.
    for (int i = 1; i < groups; ++i)
        if (CrushObject* t = pick(crushObjGroup[(group + i) % groups])) return t;
    return nullptr;
}

void StageManager::CreateRandomObjectStage() {
    StageData* base = baseStage.Get();
    if (!base) {
        eng::Log::Error("StageManager: no base stage for a random stage");
        return;
    }
    StageData* stage = eng::Instantiate(base, stageAnchor.Get());
    stage->transform()->SetLocalPosition({0, 0, 0});
    stageObj = stage;

    objectCreateCount = 0;
    const int groups = static_cast<int>(crushObjGroup.size());
    for (int i = 0; i < RANDOM_OBJECT_NUM; ++i) {
        // Beyond level 12 the group is drawn anew for each object, so a row mixes groups. The max
        // keeps the range from being empty when there are no groups; DrawTemplate then returns
        // null and the row ends.
        const int group = objectGroupNo >= 0 && objectGroupNo < groups ? objectGroupNo
                                                                        : eng::Random::Range(0, std::max(groups, 1));
        CrushObject* tmpl = DrawTemplate(group);
        if (!tmpl) {
            eng::Log::Error("StageManager: no object templates for a random stage");
            break;
        }
        CrushObject* made = eng::Instantiate(tmpl, stage->transform());
        stage->AddObject(made);
        objectCreateCount++;
    }

    const auto& list = stage->ObjectList();
    // The first object keeps its template's place, and the others are set relative to the one
    // before, so they must be placed in order.
    for (size_t i = 1; i < list.size(); ++i) {
        CrushObject* prev = list[i - 1].Get();
        CrushObject* cur = list[i].Get();
        const float gap = eng::Random::Range(1.0f, 3.0f);
        const float x = eng::Random::Range(-0.5f, 0.5f);
        eng::Vector3 p = cur->transform()->LocalPosition();
        // The radii are added so that the gap is free space between the edges. With the previous
        // object at z -4, radii 1 and 0.5 and a gap of 2, this one lands at -7.5.
        p.z = prev->transform()->LocalPosition().z - (prev->GetRadius() + cur->GetRadius() + gap);
        p.x = x;
        cur->transform()->SetLocalPosition(p);
    }
    if (!list.empty()) {
        CrushObject* last = list.back().Get();
        const float h = eng::Random::Range(2.0f, 3.0f);
        // An object at -7.5 with radius 0.5 and h of 2.5 puts the marker at -10.5. An empty row
        // leaves the marker where the base stage has it.
        stage->SetGoalLocalPosZ(last->transform()->LocalPosition().z - (last->GetRadius() + h));
    }
}

bool StageManager::IsGoal() const {
    const StageData* stage = stageObj.Get();
    const eng::GameObject* goal = stage ? stage->GoalObj() : nullptr;
    const eng::Transform* line = goalAnchor.Get();
    if (!goal || !line) return false;
    // World positions are compared because the marker moves with its stage. A frame may carry it
    // past the line, hence >= and not equality.
    return goal->transform()->Position().z >= line->Position().z;
}

void StageManager::Update() {
    StageData* stage = stageObj.Get();
    if (!stage || !isMove) return;
    eng::Vector3 p = stage->transform()->LocalPosition();
    // Scaled by frame time, so the speed does not depend on the frame rate: at 2 units per second,
    // 10.5 units take 5.25 seconds.
    p.z += moveSpeed * eng::Time::DeltaTime();
    stage->transform()->SetLocalPosition(p);
}

}  // namespace game
