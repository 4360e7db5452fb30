/*
 * Keeps one process-wide table of 32 layer names and looks it up in both directions.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace eng {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[Layer::Default] = "Default";
        n[Layer::TransparentFX] = "TransparentFX";
        n[Layer::IgnoreRaycast] = "Ignore Raycast";
        n[Layer::Water] = "Water";
        n[Layer::UI] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them, layer 3 with the built-in names.
    if (name.empty()) return -1;
    const auto& names = Names();
    // When two layers share a name, the lower number wins.
    for (int i = 0; i < 32; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[layer];
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= 32) return false;
    Names()[layer] = name;
    return true;
}

}  // namespace eng
