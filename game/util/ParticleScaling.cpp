/*
 * Supplies a material with its object's place and scale and the camera's matrices through a
 * callback before drawing. OnEnable prepares the material and installs the callback, Feed
 * refreshes the values at each call, and OnDisable removes the callback. The callbacks capture
 * nothing and work on the system or renderer passed in, so they hold no pointer to this script.
 */
#include "game/util/ParticleScaling.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
// The view matrix belongs to the camera passed in, so the values must be written anew for each
// camera; reading the transform here also follows a moving object.
void Feed(eng::Material& m, const eng::Transform& t, const eng::Camera& cam) {
    // Static, so the names are not built again at every draw.
    static const std::string kCenter = "_Center", kScaling = "_Scaling", kCamera = "_Camera", kCameraInv = "_CameraInv";
    const eng::Matrix4 view = cam.worldToCameraMatrix();
    m.SetVector(kCenter, eng::Vector4(t.Position(), 0));
    m.SetVector(kScaling, eng::Vector4(t.LossyScale(), 0));
    m.SetMatrix(kCamera, view);
    m.SetMatrix(kCameraInv, glm::inverse(view));
}

// Before the first draw: from then on the renderer knows the material is scaled.
void Prime(eng::Material& m, const eng::Transform& t) {
    m.SetVector("_Center", eng::Vector4(t.Position(), 0));
    m.SetVector("_Scaling", eng::Vector4(t.LossyScale(), 0));
    // No camera is known yet, so identity matrices stand in until Feed writes the real ones.
    m.SetMatrix("_Camera", eng::Matrix4(1.0f));
    m.SetMatrix("_CameraInv", eng::Matrix4(1.0f));
}
}  // namespace

void ParticleScaling::OnEnable() {
    if (auto* ps = GetComponent<eng::ParticleSystem>()) {
        // A material of its own, so that systems sharing one never read each
        // other's centre.
        if (!ownMaterial_) {
            const auto& base = ps->material ? ps->material : eng::ParticleSystem::DefaultMaterial();
            ps->material = base->Clone();
            // The flag outlasts disabling, so enabling again reuses this copy and does not clone
            // it once more.
            ownMaterial_ = true;
        }
        Prime(*ps->material, *transform());
        ps->onWillRenderObject = [](eng::ParticleSystem& system, const eng::Camera& cam) {
            if (system.material) Feed(*system.material, *system.transform(), cam);
        };
        // With a particle system present, a mesh renderer on the same object is left alone.
        return;
    }
    if (auto* r = GetComponent<eng::MeshRenderer>()) {
        Prime(*r->material(), *transform());
        r->onWillRenderObject = [](eng::MeshRenderer& renderer, const eng::Camera& cam) {
            if (renderer.sharedMaterial) Feed(*renderer.sharedMaterial, *renderer.transform(), cam);
        };
    }
}

void ParticleScaling::OnDisable() {
    // Both callbacks are cleared, whichever one OnEnable set; the material keeps its last values.
    if (auto* ps = GetComponent<eng::ParticleSystem>()) ps->onWillRenderObject = nullptr;
    if (auto* r = GetComponent<eng::MeshRenderer>()) r->onWillRenderObject = nullptr;
}

}  // namespace game
