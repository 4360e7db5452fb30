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
    for (const auto& ref : duckList) {
        eng::GameObject* duck = ref.Get();
        if (!duck) continue;
        eng::Transform* t = duck->transform();
        eng::Vector3 p = t->LocalPosition();
        p.x -= step;
        t->SetLocalPosition(p);

        if (goal && start && t->Position().x < goal->Position().x) {
            eng::Vector3 w = t->Position();
            w.x = start->Position().x;
            t->SetPosition(w);
            t->SetLocalPosition({start->LocalPosition().x, 0, 0});
            t->SetLocalRotation(eng::Quaternion(1, 0, 0, 0));
            eng::Tween::Kill(duck);
            Bob(duck);
        }
        const float x = t->Position().x;
        if (goalCurve && x < goalCurve->Position().x)
            SetLocalZAngle(t, (goalCurve->Position().x - x) * LEAN_PER_UNIT);
        else if (startCurve && x > startCurve->Position().x)
            SetLocalZAngle(t, (startCurve->Position().x - x) * LEAN_PER_UNIT);
    }
}

}  // namespace game
