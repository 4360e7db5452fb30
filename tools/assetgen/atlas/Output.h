// Writing the atlases (PNG + JSON side by side) and the contact sheet.
//
// <name>.json:
//   {"image": "<name>.png", "width": W, "height": H,
//    "sprites": [{"name": "rank_star", "x": 0, "y": 0, "w": 64, "h": 64,
//                 "border": [left, bottom, right, top]}, ...]}
// x, y: the sprite's top-left pixel in the PNG (first row is the top); w, h its
// size; border: nine-slice insets from the sprite's left, bottom, right and top
// edges, all 0 for a plain sprite. The PNG is RGBA with straight alpha.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/atlas/Font.h"
#include "tools/assetgen/atlas/Packer.h"

namespace atlasgen {

// Throws std::runtime_error naming the file on a write failure. Files are written
// beside their final name and renamed into place, so a broken run leaves the old ones.
// `best`: the smallest file (what ships), else a quick one.
void WritePng(const std::filesystem::path& path, int w, int h, const std::vector<uint8_t>& rgba, bool best);
void WriteAtlas(const std::filesystem::path& dir, const AtlasImage& atlas);

struct SheetEntry {
    const DrawnSprite* sprite;
    std::string atlas;
};
// Every sprite on a checkerboard with its name under it, in the given order.
// With `pageDir`, the sheet is also cut into numbered pages that are easy to look at.
void WriteContactSheet(const std::filesystem::path& path, const std::vector<SheetEntry>& entries, const Font& font,
                       const std::filesystem::path& pageDir = {});

}  // namespace atlasgen
