/*
 * Runs a stage object's turntable, figures and collision shapes. OnEnable picks the transform that
 * turns and saves its angles; Update spins it in boss levels, and ResetCildObjLocalEulerAngles
 * returns it to the saved angles, so an enable has to come first. Dance swaps the still figures
 * that Awake showed for the animated ones, matching the lists by index. Dance and Move return at
 * once unless isDance or isMove is set.
 */
#include "game/stage/DirtObject.h"

#include <array>

#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameManager.h"
#include "game/stage/ClearMove.h"
#include "game/stage/MainScene.h"
#include "game/stage/PaintTarget.h"
#include "game/stage/SkinnedCollisionHelper.h"

namespace game {

namespace {
// Indexed by the number of a DirtColor, so the entries must keep that enum's order; kFoam does the
// same for FoamColor.
constexpr std::array<eng::Color, 10> kDirt = {
    eng::Color::Bytes(104, 50, 0, 255),   eng::Color::Bytes(1, 1, 1, 255),     eng::Color::Bytes(255, 255, 255, 255),
    eng::Color::Bytes(255, 0, 0, 255),    eng::Color::Bytes(0, 255, 0, 255),   eng::Color::Bytes(0, 0, 255, 255),
    eng::Color::Bytes(0, 255, 255, 255),  eng::Color::Bytes(255, 0, 255, 255), eng::Color::Bytes(255, 255, 0, 255),
    eng::Color::Bytes(255, 123, 0, 255),
};
constexpr std::array<eng::Color, 6> kFoam = {
    eng::Color::Bytes(255, 255, 255, 255), eng::Color::Bytes(146, 233, 255, 255), eng::Color::Bytes(255, 194, 253, 255),
    eng::Color::Bytes(151, 255, 158, 255), eng::Color::Bytes(255, 254, 150, 255), eng::Color::Bytes(255, 199, 134, 255),
};

void SetActive(const eng::Ref<eng::GameObject>& go, bool on) {
    if (eng::GameObject* g = go.Get()) g->SetActive(on);
}
void SetActive(const eng::Ref<eng::Animator>& a, bool on) {
    if (eng::Animator* anim = a.Get()) anim->gameObject()->SetActive(on);
}
eng::Transform* FirstChild(eng::Transform* t) { return t && t->ChildCount() > 0 ? t->GetChild(0) : nullptr; }
}  // namespace

eng::Color DirtObject::DirtColorOf(int value) {
    // Zero, negative and too large values share entry 0: 9 gives the last colour, 10 the first.
    return value >= 1 && value < static_cast<int>(kDirt.size()) ? kDirt[value] : kDirt[0];
}

eng::Color DirtObject::FoamColorOf(int value) {
    return value >= 1 && value < static_cast<int>(kFoam.size()) ? kFoam[value] : kFoam[0];
}

std::string DirtObject::DanceTrigger(int n) { return "go_dance_" + std::to_string(n); }

void DirtObject::Awake() {
    if (isDance) {
        SetActive(normalObj, true);
        SetActive(animator, false);
        for (size_t k = 0; k < additionalNormalObjects.size() && k < additionalAnimators.size(); ++k) {
            SetActive(additionalNormalObjects[k], true);
            SetActive(additionalAnimators[k], false);
        }
    }
    if (isFoam) SetActive(foamObj, false);
}

void DirtObject::OnEnable() {
    if (eng::Transform* turn = rotateObj.Get()) {
        rotateObjFlg = true;
        childObj = FirstChild(turn);
    } else {
        rotateObjFlg = false;
        // Without an assigned turntable the object's first child is both childObj and the part
        // that turns; with no child both stay empty.
        childObj = FirstChild(transform());
        rotateObj = childObj.Get();
    }
    const MainScene* main = MainScene::Instance();
    isBoss = main && main->IsBoss();
    if (eng::Transform* turn = rotateObj.Get()) {
        // Centres the turntable on its parent's x and z and keeps its height.
        turn->SetLocalPosition({0, turn->LocalPosition().y, 0});
        defaultLocalEulerAngles = turn->LocalEulerAngles();
    }
}

void DirtObject::Update() {
    const float dt = eng::Time::DeltaTime();
    if (isBoss && !isMove) {
        const GameManager* gm = GameManager::Instance();
        const bool result = gm && gm->CurrentState() == GameManager::RESULT;
        // A missing GameManager counts as no result yet, so the turning goes on. At 30 degrees per
        // second a full turn takes 12 seconds.
        if (eng::Transform* turn = rotateObj.Get(); turn && !result) turn->Rotate({0, BOSS_ROT_SPEED * dt, 0}, eng::Space::World);
    }
    createMeshColliderTimeCount += dt;
    if (createMeshColliderTimeCount >= createMeshColliderInterval) {
        // Starts again from zero and drops the overshoot: with frames of 0.15 s and an interval of
        // 0.2 s, the refresh comes at 0.3 s.
        createMeshColliderTimeCount = 0;
        for (const auto& h : skinnedCollisionHelpers)
            if (SkinnedCollisionHelper* helper = h.Get()) helper->UpdateCollisionMesh();
    }
}

PaintTarget* DirtObject::GetPaintTarget() const {
    // An empty or differently typed reference casts to null and falls through to the child's
    // components.
    if (auto* target = dynamic_cast<PaintTarget*>(paintTarget.Get())) return target;
    const eng::Transform* child = childObj.Get();
    if (!child) return nullptr;
    for (const auto& c : child->gameObject()->Components())
        if (auto* target = dynamic_cast<PaintTarget*>(c.get())) return target;
    return nullptr;
}

void DirtObject::Dance() {
    if (!isDance) return;
    SetActive(normalObj, false);
    SetActive(animator, true);
    int n = debugDanceNo >= 0 ? debugDanceNo : eng::SceneryRandom::Range(0, DANCE_NUM);
    lastDanceNo = n;
    if (eng::Animator* a = animator.Get()) a->SetTrigger(DanceTrigger(n));
    for (size_t k = 0; k < additionalNormalObjects.size() && k < additionalAnimators.size(); ++k) {
        SetActive(additionalNormalObjects[k], false);
        SetActive(additionalAnimators[k], true);
        // Each further figure takes the next dance, wrapping after 2: a draw of 1 gives the others
        // 2, 0, 1 and so on.
        n = n >= DANCE_NUM - 1 ? 0 : n + 1;
        if (eng::Animator* a = additionalAnimators[k].Get()) a->SetTrigger(DanceTrigger(n));
    }
    for (size_t i = 0; i < multiObjClearPos.size(); ++i) {
        // Positions beyond the figures are skipped; figures beyond the positions stay where they
        // are.
        eng::Animator* figure = i == 0 ? animator.Get()
                                       : (i - 1 < additionalAnimators.size() ? additionalAnimators[i - 1].Get() : nullptr);
        if (figure) eng::Tween::LocalMove(figure->transform(), multiObjClearPos[i], 0.05f);
    }
}

void DirtObject::Move() {
    if (!isMove) return;
    if (ClearMove* parade = clearMove.Get()) parade->Move();
}

// Until the result, Update keeps turning a boss turntable that has no parade, so the restored
// angles hold only once that has stopped.
void DirtObject::ResetCildObjLocalEulerAngles(bool _isTween) {
    eng::Transform* turn = rotateObj.Get();
    if (!turn) return;
    if (_isTween)
        eng::Tween::LocalRotate(turn, defaultLocalEulerAngles, clearRotSpeed);
    else
        turn->SetLocalEulerAngles(defaultLocalEulerAngles);
}

}  // namespace game
