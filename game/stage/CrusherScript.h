// The crusher item: the behaviour on the root of every crusher template. The
// controls tween its striking part (`obj`) down to the crush pose and back; the
// striking part carries a kinematic body and a trigger tagged "Crusher", which
// is what the crushable objects react to. The shop shows the same template as a
// large sample and inside its buttons, in the poses kept here.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/stage/CrusherListManager.h"

namespace game {

class CrusherScript : public eng::Behaviour {
public:
    // The tag on the striking part's trigger object.
    static constexpr const char* CRUSHER_TAG = "Crusher";

    // The moving part that strikes.
    eng::Ref<eng::GameObject> obj;
    // Played on every hit.
    eng::Ref<eng::ParticleSystem> crushEffect;
    // Pose of `obj` at the bottom of a stroke, local to its parent (Euler degrees).
    eng::Vector3 crushLocalPos{0, 0, 0};
    eng::Vector3 crushRot{0, 0, 0};
    // Pose of the whole crusher as the shop's large sample.
    eng::Vector3 shopSampleLocalPos{210, -122, 516};
    eng::Vector3 shopSampleLocalEulerAngles{-7, -17, 0};
    eng::Vector3 shopSampleLocalScale{50, 50, 50};
    // Pose of the whole crusher inside its shop button.
    eng::Vector3 shopButtonLocalPos{-0.05f, -0.0385f, 0};
    eng::Vector3 shopButtonLocalEulerAngles{-45, -90, 0};
    eng::Vector3 shopButtonLocalScale{0.12f, 0.12f, 0.12f};

    eng::Vector3 CrushLocalPos() const { return crushLocalPos; }
    eng::Vector3 CrushRot() const { return crushRot; }
    eng::Vector3 DefaultLocalPos() const { return defaultLocalPos; }
    eng::Vector3 DefaultRot() const { return defaultRot; }

    // The crusher's renderers. We have no skinned meshes: every crusher is made of
    // plain mesh renderers, and this one is its main body (the striking part).
    eng::MeshRenderer* MeshRenderer() const { return meshRenderer.Get(); }
    void SetMeshRenderer(eng::MeshRenderer* renderer) { meshRenderer = renderer; }

    CrusherListManager::Category Category() const { return category; }
    void SetCategory(CrusherListManager::Category c) { category = c; }

    // Records the rest pose of `obj` and squares the crusher's own root.
    void Init();
    // Makes this crusher a picture on the interface (the shop's buttons and
    // sample) under `parent` in the given pose: its striking part meets no touch
    // and no stage object, and every part of it is drawn by the interface camera.
    void ShowOnInterface(eng::Transform* parent, const eng::Vector3& localPos, const eng::Vector3& localEuler,
                         const eng::Vector3& localScale);
    // The crush effect, once per hit.
    void PlayCrushEffect();

private:
    eng::Ref<eng::MeshRenderer> meshRenderer;
    CrusherListManager::Category category = CrusherListManager::Category::NORMAL;
    eng::Vector3 defaultLocalPos{0, 0, 0};
    eng::Vector3 defaultRot{0, 0, 0};
};

}  // namespace game
