/*
 * Moves one car through the wash as a state machine. Trigger colliders, recognised by their
 * object's name, set `state` and `curve`; Update acts on both each frame, holding the car at its
 * stops, otherwise driving it forward while the gap ahead allows and turning it while a curve is
 * set. A car leaves a WAIT state when its washer admits it, and CUSTOMER when a timed coroutine
 * ends. Lane k's states are computed by adding 3 * k to WAIT_0, WASHER_0 and AISLE_1, so the enum
 * has to keep that spacing.
 */
#include "game/carwash/CarWashCar.h"

#include <cmath>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/CarWasher.h"

namespace game {

namespace {

// A bad index or an empty slot gives null, and the callers then leave the rotation alone.
eng::Transform* At(const std::vector<eng::Ref<eng::Transform>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
}

void SetActive(const eng::Ref<eng::GameObject>& go, bool on) {
    if (eng::GameObject* g = go.Get()) g->SetActive(on);
}

// "Wait_1" -> 1; -1 unless `name` is `prefix` followed by one digit 0 to 2.
int Numbered(const std::string& name, std::string_view prefix) {
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return -1;
    const char c = name.back();
    return c >= '0' && c <= '2' ? c - '0' : -1;
}

}  // namespace

void CarWashCar::Awake() {
    state = ONE_ROW;
    curve = NONE;
    SetActive(dirtObj, true);
    SetActive(foamObj, false);
    SetActive(waterObj, false);
}

// Adds the x and z differences instead of taking the straight line: 3 and 4 give 7. The positions
// are local, so both cars need the same parent space.
float CarWashCar::Distance(const CarWashCar& a, const CarWashCar& b) {
    const eng::Vector3 pa = a.transform()->LocalPosition(), pb = b.transform()->LocalPosition();
    return std::fabs(pa.x - pb.x) + std::fabs(pa.z - pb.z);
}

bool CarWashCar::KeepsDistanceTo(const CarWashCar* ahead) const {
    return !ahead || Distance(*this, *ahead) >= carLength + DISTANCE + ahead->carLength;
}

void CarWashCar::Update() {
    CarWashManager* m = CarWashManager::Instance();
    if (!m) return;
    if (state == WAIT_0 || state == WAIT_1 || state == WAIT_2) {
        const int k = state == WAIT_0 ? 0 : state == WAIT_1 ? 1 : 2;
        if (CarWasher* w = m->Washer(k)) {
            if (w->admissionFlg) {
                // Leaving the WAIT state here keeps Admission from being called again next frame;
                // CarWait, by contrast, repeats for as long as the washer refuses.
                state = static_cast<State>(WASHER_0 + 3 * k);
                w->Admission(this);
            } else {
                w->CarWait();
            }
        }
    } else if (state == CASH) {
        m->carWaitFlg = true;
    }

    // Tests the state as it stands after the block above, so a car just admitted can start driving
    // in the same frame.
    if (state == WAIT_0 || state == WAIT_1 || state == WAIT_2 || state == CASH || state == CUSTOMER) {
        // The gap to frontCarOneRow counts only in ONE_ROW; in other states frontCar alone can
        // hold the car back.
        stopFlg = true;
    } else if (KeepsDistanceTo(frontCar.Get()) && (state != ONE_ROW || KeepsDistanceTo(frontCarOneRow.Get()))) {
        stopFlg = false;
        const float dt = eng::Time::DeltaTime();
        transform()->SetPosition(transform()->Position() + transform()->Forward() * (m->carSpeed.GetLaneSpeed(tutorialCarFlg) * dt));
        eng::Transform* end = nullptr;
        if (curve >= CURVE_START_RANE_0 && curve <= CURVE_START_RANE_2) end = At(m->curveEndRaneList, curve - CURVE_START_RANE_0);
        if (curve == CURVE_0 || curve == CURVE_1) end = At(m->curveEndList, curve - CURVE_0);
        // Closes a share of the remaining angle: speed 9.3 at dt 0.02 turns 0.186 of it. This only
        // approaches the target, which is why the curve-end triggers set the exact rotation.
        if (end)
            transform()->SetRotation(
                eng::Slerp(transform()->Rotation(), end->Rotation(), m->carSpeed.GetCurveSpeed(tutorialCarFlg) * dt));
    } else {
        stopFlg = true;
    }

    if (foamEffectTime > 0) foamEffectTime -= eng::Time::DeltaTime();
    // The flag limits this to one StopFoam per foam contact, not one per frame.
    if (foamEffectTime <= 0 && foamEffectFlg) StopFoam();
}

void CarWashCar::StopFoam() {
    foamEffectFlg = false;
    if (eng::ParticleSystem* e = foamEffect.Get()) e->Stop();
}

void CarWashCar::OnTriggerEnter(eng::Collider* other) {
    if (!other) return;
    CarWashManager* m = CarWashManager::Instance();
    if (!m) return;
    const std::string& name = other->gameObject()->name();
    if (name == "Delete") {
        // Setting DELETE first means a second contact fails this test, so the manager is told
        // once.
        if (state != HOME) return;
        state = DELETE;
        m->CarDelete();
        return;
    }
    if (name == "Branch") {
        if (state == ONE_ROW) state = BRANCH;
    } else if (const int k = Numbered(name, "CurveStartRane_"); k >= 0) {
        // Each lane has its own curve start, and a car ignores those of other lanes.
        if (laneNo == k) curve = static_cast<Curve>(CURVE_START_RANE_0 + k);
    } else if (name == "CurveStart_0" || name == "CurveStart_1") {
        curve = name == "CurveStart_0" ? CURVE_0 : CURVE_1;
    } else if (const int e = Numbered(name, "CurveEndRane_"); e >= 0) {
        // A car that is not turning passes the curve end without being rotated.
        if (curve == NONE) return;
        if (eng::Transform* end = At(m->curveEndRaneList, e)) transform()->SetRotation(end->Rotation());
        state = AISLE_0;
        curve = NONE;
    } else if (name == "CurveEnd_0" || name == "CurveEnd_1") {
        if (curve == NONE) return;
        if (eng::Transform* end = At(m->curveEndList, name == "CurveEnd_0" ? 0 : 1)) transform()->SetRotation(end->Rotation());
        curve = NONE;
    } else if (name == "WasherCollider_Foam") {
        if (eng::ParticleSystem* f = foamEffect.Get()) f->Play();
        foamEffectFlg = true;
        // Touching the foam trigger again restarts the full time.
        foamEffectTime = FOAM_TIME;
        SetActive(foamObj, true);
        SetActive(dirtObj, false);
    } else if (name == "WasherCollider_Polish") {
        SetActive(foamObj, false);
        SetActive(waterObj, true);
    } else if (name == "WasherCollider_Water") {
        state = WASHER_2;
        SetActive(dirtObj, false);
        SetActive(foamObj, false);
        SetActive(waterObj, false);
        if (eng::ParticleSystem* c = cleanEffect.Get()) c->Play();
    } else if (const int w = Numbered(name, "Wait_"); w >= 0) {
        state = static_cast<State>(WAIT_0 + 3 * w);
    } else if (name == "Cash") {
        state = CASH;
    }
}

void CarWashCar::OnTriggerExit(eng::Collider* other) {
    if (!other) return;
    const std::string& name = other->gameObject()->name();
    if (name == "WasherCollider_Foam") {
        StopFoam();
        // Ends the countdown too, since the foam has already been stopped.
        foamEffectTime = 0;
        return;
    }
    const int k = Numbered(name, "Exit_");
    if (k < 0) return;
    // The state changes only if the car is in this lane's washer state, while the washer's Exit
    // below is called either way.
    if (state == WASHER_0 + 3 * k) state = static_cast<State>(AISLE_1 + 3 * k);
    if (CarWashManager* m = CarWashManager::Instance())
        if (CarWasher* w = m->Washer(k)) w->Exit();
}

// Update holds the car during CUSTOMER. HOME lets it drive again and is the one state in which the
// "Delete" trigger accepts it.
void CarWashCar::ChangeStateCustomer() {
    state = CUSTOMER;
    StartCoroutine(GoHomeAfterCustomer());
}

eng::Task CarWashCar::GoHomeAfterCustomer() {
    co_await eng::Wait(CUSTOMER_TIME);
    state = HOME;
}

}  // namespace game
