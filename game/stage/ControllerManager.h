// Turns taps into crusher strokes. At the start of every level it places the
// selected crusher at its anchor; during play each new touch that lands on no
// control drops the crusher once and brings it back up. It keeps the list of
// objects hit during the stroke, so that each is hit at most once per stroke,
// and ends the combo when a stroke hits nothing.
#pragma once

#include <vector>

#include "engine/scene/Transform.h"
#include "game/core/SingletonCustom.h"

namespace game {

class CrushObject;
class CrusherScript;

class ControllerManager : public SingletonCustom<ControllerManager> {
public:
    enum OperationType { NONE = 0, WASHER = 1, FOAM = 2 };
    enum State { IDLE = 0, MOVING_DOWN = 1, STOP = 2, MOVING_UP = 3 };

    // Seconds: each way, and the pause at the bottom.
    static constexpr float MOVE_TIME = 0.1f;
    static constexpr float DELAY_TIME = 0.15f;

    eng::Ref<eng::Transform> crusherAnchor;

    CrusherScript* CrusherObj() const;
    void SetCrusherObj(CrusherScript* crusher);
    OperationType CurrentOperationType() const { return operationType; }
    void SetCurrentOperationType(OperationType type) { operationType = type; }
    State CurrentState() const { return state; }
    bool IsHit() const { return isHit; }
    void SetIsHit(bool hit) { isHit = hit; }
    // Strokes started since the game began (the debug tools and tests read it).
    int StrokeCount() const { return strokeCount; }

    void Init();
    void Action();
    bool IsHitObject(const CrushObject* _obj) const;
    void AddHitObjectList(CrushObject* _obj);

protected:
    void Update() override;

private:
    void Arrive();
    void Rest();

    eng::Ref<CrusherScript> crusherObj;
    OperationType operationType = NONE;
    State state = IDLE;
    std::vector<eng::Ref<CrushObject>> hitObjectList;
    bool isHit = false;
    int strokeCount = 0;
};

}  // namespace game
