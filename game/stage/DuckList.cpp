/*
 * Walks a row of ducks along local x and wraps each one from the goal anchor to the start anchor.
 * Init places the row and sets isStart, which Update waits for. Each frame Update moves a duck,
 * wraps it if needed, and then derives its lean from the world x it ended on. The walk changes
 * only x, while the tween from Bob drives local y.
 */
#include "game/stage/DuckList.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {
void SetLocalZAngle(eng::Transform* t, float degrees) {
    eng::Vector3 e = t->LocalEulerAngles();
    e.z = degrees;
    t->SetLocalEulerAngles(e);
}
}  // namespace

// Loops without end, so both callers kill the old tween and put local y at 0 first. The random
// duration keeps the ducks out of step.
void DuckList::Bob(eng::GameObject* duck) {
    eng::Tween::LocalMoveY(duck->transform(), BOB_HEIGHT, eng::SceneryRandom::Range(0.5f, 1.0f))
        .SetLoops(-1, eng::LoopType::PingPong);
}

void DuckList::Init() {
    isStart = true;
    for (size_t i = 0; i < duckList.size(); ++i) {
        eng::GameObject* duck = duckList[i].Get();
        if (!duck) continue;
        duck->SetActive(true);
        // Ducks 0, 1 and 2 start at local x -2, 2 and 6.
        duck->transform()->SetLocalPosition({-2.0f + 4.0f * static_cast<float>(i), 0, 0});
        duck->transform()->SetLocalRotation(eng::Quaternion(1, 0, 0, 0));
        if (auto* rb = duck->GetComponent<eng::Rigidbody>()) rb->SetAngularVelocity({0, 0, 0});
        eng::Tween::Kill(duck);
        Bob(duck);
    }
}

void DuckList::Update() {
    if (!isStart) return;
    const eng::Transform* goal = goalAnchor.Get();
    const eng::Transform* start = startAnchor.Get();
    const eng::Transform* goalCurve = goalCurveAnchor.Get();
    const eng::Transform* startCurve = startCurveAnchor.Get();
    const float step = MOVE_SPEED * eng::Time::DeltaTime();
    // The anchors stand beside the ducks: where they are is read once a frame.
    const float goalX = goal ? goal->Position().x : 0;
    const float startX = start ? start->Position().x : 0;
    const float goalCurveX = goalCurve ? goalCurve->Position().x : 0;
    const float startCurveX = startCurve ? startCurve->Position().x : 0;
    for (const auto& ref : duckList) {
        eng::GameObject* duck = ref.Get();
        if (!duck) continue;
        eng::Transform* t = duck->transform();
        eng::Vector3 p = t->LocalPosition();
        p.x -= step;
        t->SetLocalPosition(p);

        // Without both anchors a duck is not wrapped and walks on.
        if (goal && start && t->Position().x < goalX) {
            eng::Vector3 w = t->Position();
            w.x = startX;
            t->SetPosition(w);
            t->SetLocalPosition({start->LocalPosition().x, 0, 0});
            t->SetLocalRotation(eng::Quaternion(1, 0, 0, 0));
            eng::Tween::Kill(duck);
            Bob(duck);
        }
        // Read again because the wrap may have moved the duck. Half a unit past goalCurveX gives a
        // lean of 10 degrees, half a unit before the start curve -10.
        const float x = t->Position().x;
        if (goalCurve && x < goalCurveX)
            SetLocalZAngle(t, (goalCurveX - x) * LEAN_PER_UNIT);
        else if (startCurve && x > startCurveX)
            SetLocalZAngle(t, (startCurveX - x) * LEAN_PER_UNIT);
    }
}

}  // namespace game
