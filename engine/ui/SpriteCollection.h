// Sprite atlases ("collections"): one image and the named rectangles cut from it.
//
// An atlas is a pair of files under the asset root, ui/<name>.png and
// ui/<name>.json:
//   {"image": "<name>.png", "width": W, "height": H,
//    "sprites": [{"name": "...", "x": .., "y": .., "w": .., "h": .., "border": [l, b, r, t]}]}
// x, y is the top-left pixel of the sprite in the image; the border (pixels,
// optional) is where a nine-slice sprite stops stretching. Sprites are found by
// name or by id (their index in the file). Texture coordinates run with v up
// (v = 0 is the bottom row of the image), the way the renderer samples.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

class Texture2D;
class Material;

struct SpriteDefinition {
    std::string name;
    int x = 0, y = 0;           // top-left pixel in the image
    int width = 0, height = 0;  // pixels
    Vector4 border{0, 0, 0, 0};  // left, bottom, right, top, pixels
    Vector2 uvMin{0, 0};         // lower-left corner
    Vector2 uvMax{1, 1};         // upper-right corner

    Vector2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

class SpriteCollection {
public:
    // The atlas ui/<name>.json under the asset root, loaded once and kept. Null
    // (with the reason logged) when it is missing or malformed.
    static std::shared_ptr<SpriteCollection> Load(const std::string& name);
    // An atlas file anywhere; on failure null and `error` says file, entry and field.
    static std::shared_ptr<SpriteCollection> LoadFile(const std::filesystem::path& json, std::string* error = nullptr);
    // An atlas made in code (generated art, tests). UVs are filled in from the
    // pixel rectangles; `rgba` (width x height x 4, top row first) is optional.
    static std::shared_ptr<SpriteCollection> Create(std::string name, int width, int height,
                                                    std::vector<SpriteDefinition> sprites,
                                                    std::vector<unsigned char> rgba = {});
    // Forgets the loaded atlases (tests that swap the asset root).
    static void ClearCache();

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int Count() const { return static_cast<int>(sprites_.size()); }

    // -1 when there is no sprite of that name.
    int GetSpriteIdByName(std::string_view name) const;
    // Null for an id out of range.
    const SpriteDefinition* GetSprite(int id) const;
    const std::vector<SpriteDefinition>& Sprites() const { return sprites_; }

    // The image, uploaded on first use; null when it cannot be read.
    std::shared_ptr<Texture2D> texture();
    // The material every sprite of this atlas shares (unlit, alpha blended);
    // sprites tint through vertex colours so they can share it.
    // Starts decoding the atlas picture in the background when the game decodes
    // ahead (Texture2D::StartDecoding).
    void StartDecoding();
    // The same for every atlas loaded so far whose picture was never decoded:
    // when the first screen gives way, the pictures of the screens that follow
    // get ready in the background.
    static void StartDecodingLoaded();
    std::shared_ptr<Material> material();

private:
    SpriteCollection() = default;
    bool Index(std::string* error);

    std::string name_;
    int width_ = 0, height_ = 0;
    std::vector<SpriteDefinition> sprites_;
    std::unordered_map<std::string, int> byName_;
    std::filesystem::path imagePath_;
    std::vector<unsigned char> pixels_;  // for atlases made in code
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<Material> material_;
    bool textureFailed_ = false;
};

}  // namespace eng
