// Lights. The renderer takes the brightest enabled directional light (the sun
// of the stage) and the ambient colour; shading is soft (wrapped Lambert), so
// flat bright colours keep their colour on the shaded side too.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace eng {

enum class LightType { Directional };

class Light : public Component {
public:
    Light() = default;
    Light(const Light& other) = default;
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;

    // The direction the light travels in world space: its transform's forward.
    Vector3 direction() const;

    // The enabled directional light with the highest intensity (first enabled on
    // ties), or null.
    static Light* main();
    static const std::vector<Light*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// Scene-wide lighting settings.
class RenderSettings {
public:
    // Added to every lit surface; the shaded side of a lit object shows this much
    // of its colour.
    static inline Color ambientLight = Color(0.45f, 0.47f, 0.52f, 1.0f);
};

}  // namespace eng
