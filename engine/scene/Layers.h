// Named layers. A GameObject's layer is a number 0..31; cameras cull and ray
// casts filter by masks of these bits. The engine fixes the first few names the
// way the game's scene data expects them; content may name more.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

namespace Layer {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
}  // namespace Layer

class LayerMask {
public:
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
    // Ray casts that pass no mask skip "Ignore Raycast" only.
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << Layer::IgnoreRaycast);

    // -1 for a name nobody registered.
    static int NameToLayer(const std::string& name);
    // Empty for an unnamed layer.
    static std::string LayerToName(int layer);
    // Names a layer (content's own layers); false when the number is out of 0..31.
    static bool SetLayerName(int layer, const std::string& name);
    static uint32_t GetMask(const std::string& name) {
        const int l = NameToLayer(name);
        return l < 0 ? 0u : (1u << l);
    }
};

}  // namespace eng
