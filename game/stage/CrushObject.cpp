/*
 * Turns a contact with the crusher into one hit: Crush spends an HP, squashes the body, calls
 * Destroy to swap it for pieces when the stored scale is zero, then sets off the effects, the
 * combo and the sound. The stroke phase and hit list in ControllerManager decide whether a contact
 * counts, and an accepted hit is recorded there. Awake must run first, since it sets the HP and
 * the height every squash is measured from.
 */
#include "game/stage/CrushObject.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioManager.h"
#include "game/core/VibrationManager.h"
#include "game/save/GameSaveData.h"
#include "game/stage/ControllerManager.h"
#include "game/stage/CrusherScript.h"
#include "game/stage/MainScene.h"

namespace game {

namespace {
// The first piece speaks for the whole list: an empty list, an empty first entry or a piece
// without a parent gives null, and callers then leave the pieces alone.
eng::GameObject* PiecesParent(const std::vector<eng::Ref<eng::Rigidbody>>& pieces) {
    if (pieces.empty() || !pieces[0]) return nullptr;
    eng::Transform* parent = pieces[0]->transform()->Parent();
    return parent ? parent->gameObject() : nullptr;
}
}  // namespace

void CrushObject::Awake() {
    if (eng::GameObject* body = obj.Get()) {
        defaultScale = body->transform()->LocalScale().y;
        body->SetActive(true);
    }
    // With crushScales {0, 0.4, 0.7} HP starts at 3 and the hits read 0.7, 0.4 and 0 in turn.
    hp = MaxHP();
    if (eng::GameObject* pieces = PiecesParent(brokenObjects)) pieces->SetActive(false);
    if (isRot) {
        eng::Vector3 e = transform()->LocalEulerAngles();
        e.y = eng::Random::Range(0.0f, 360.0f);
        transform()->SetLocalEulerAngles(e);
    }
}

void CrushObject::OnTriggerEnter(eng::Collider* other) {
    if (other && other->gameObject()->CompareTag(CRUSHER_TAG)) Crush();
}

void CrushObject::Crush() {
    if (hp <= 0) return;
    ControllerManager* controls = ControllerManager::Instance();
    if (!controls || controls->IsHitObject(this)) return;
    const ControllerManager::State state = controls->CurrentState();
    // A part on its way up can still touch the object; only the downstroke and the pause at the
    // bottom count.
    if (state != ControllerManager::MOVING_DOWN && state != ControllerManager::STOP) return;

    hp -= 1;
    const float scale = crushScales[hp];
    if (eng::GameObject* body = obj.Get()) {
        eng::Vector3 s = body->transform()->LocalScale();
        s.y = defaultScale * scale;
        body->transform()->SetLocalScale(s);
    }
    controls->AddHitObjectList(this);
    // The scale decides, not the HP: a nonzero entry 0 leaves the flattened body standing at zero
    // HP.
    if (scale <= 0) Destroy();

    MainScene* main = MainScene::Instance();
    if (main) main->PlayCameraShake();
    if (GameSaveData::IsPlayVibe()) VibrationManager::Vibration(-1, 1, true);
    if (CrusherScript* crusher = controls->CrusherObj()) crusher->PlayCrushEffect();
    if (main) main->AddComboCount();
    controls->SetIsHit(true);
    PlayCrushSE();
}

void CrushObject::Destroy() {
    if (eng::GameObject* body = obj.Get()) body->SetActive(false);
    eng::GameObject* pieces = PiecesParent(brokenObjects);
    if (!pieces) return;
    pieces->SetActive(true);
    eng::Vector3 s = pieces->transform()->LocalScale();
    s.y *= 0.5f;
    pieces->transform()->SetLocalScale(s);
    for (auto& piece : brokenObjects) {
        eng::Rigidbody* body = piece.Get();
        if (!body) continue;
        const float u = eng::Random::Range(-1.0f, 1.0f);
        const float v = eng::Random::Range(-1.0f, 1.0f);
        body->AddForce({BROKEN_IMPULSE * u, 0, BROKEN_IMPULSE * v}, eng::ForceMode::Impulse);
    }
}

void CrushObject::PlayCrushSE() {
    using SE = AudioManager::SE_INDEX;
    SE se = SE::CRUSH_NORMAL;
    switch (type) {
        case NORMAL: se = SE::CRUSH_NORMAL; break;
        case METAL: {
            // Crush has already lowered hp, so crushScales[hp] is the step just reached. The range
            // test covers a call before the first hit, when hp equals MaxHP() and would index past
            // the end.
            const bool breaking = hp >= 0 && hp < MaxHP() && crushScales[hp] <= 0;
            se = breaking ? SE::CRUSH_HEAVY_METAL : SE::CRUSH_METAL;
            break;
        }
        case GLASS: se = SE::CRUSH_GLASS; break;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(se, false, 0, CRUSH_SE_VOLUME, 1, 0);
}

float CrushObject::GetRadius() const {
    const eng::BoxCollider* box = boxCollider.Get();
    if (!box) return 0;
    return std::max(box->size.x * 0.5f, box->size.z * 0.5f);
}

}  // namespace game
