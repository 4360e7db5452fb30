// Every named interface sprite of the game, with the atlas it goes in, its size,
// its nine-slice borders and what it shows. Catalog.cpp holds the table.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/atlas/Canvas.h"
#include "tools/assetgen/atlas/Font.h"

namespace atlasgen {

struct SpriteDef {
    std::string name;
    std::string atlas;
    int w = 0, h = 0;
    std::array<int, 4> border{0, 0, 0, 0};  // left, bottom, right, top, in pixels
    std::string what;                       // what the picture shows
    std::function<void(Canvas&, const Font&)> draw;
};

// The font is only measured here (the digit font sprites are as wide as their glyphs).
std::vector<SpriteDef> BuildCatalog(const Font& font);

}  // namespace atlasgen
