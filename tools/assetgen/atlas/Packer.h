// Packs drawn sprites into one power-of-two atlas image, each with a 2-pixel
// apron of its own edge pixels so bilinear filtering never reads a neighbour.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace atlasgen {

constexpr int kPadding = 2;
constexpr int kMaxAtlasSide = 4096;

struct DrawnSprite {
    std::string name;
    int w = 0, h = 0;
    std::array<int, 4> border{0, 0, 0, 0};
    std::vector<uint8_t> rgba;  // w * h * 4, straight alpha
};

struct Placed {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // top-left of the sprite itself, apron excluded
    std::array<int, 4> border{0, 0, 0, 0};
};

struct AtlasImage {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::vector<Placed> sprites;  // in the order they were given
};

// Throws std::runtime_error when the sprites do not fit in 4096 x 4096.
AtlasImage Pack(const std::string& name, const std::vector<DrawnSprite>& sprites);

}  // namespace atlasgen
