/*
 * Keeps one process-wide list of enabled lights, filled on enable and trimmed on disable, destroy
 * and destruction, and finds the main light by scanning it.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace eng {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> all;
    return all;
}
void Forget(Light* l) {
    auto& v = Registry();
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
}
}  // namespace

Vector3 Light::direction() const { return transform() ? transform()->Forward() : Vector3(0, 0, 1); }

const std::vector<Light*>& Light::All() { return Registry(); }

Light* Light::main() {
    Light* best = nullptr;
    for (Light* l : Registry()) {
        if (!l->isActiveAndEnabled() || l->type != LightType::Directional) continue;
        if (!best || l->intensity > best->intensity) best = l;
    }
    return best;
}

// The list holds raw pointers, so a light destroyed while still listed would leave a dangling
// entry for main() to read.
Light::~Light() { Forget(this); }

void Light::OnEnable() {
    // The search keeps a repeated enable from listing the same light twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}
void Light::OnDisable() { Forget(this); }
void Light::OnDestroy() { Forget(this); }

}  // namespace eng
