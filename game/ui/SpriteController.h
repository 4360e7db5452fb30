// Wrappers over the toolkit's sprites, on the same object as the sprite: plain
// properties (colour channels, scale, sprite name by text) and the switch to a
// picture's English variant (the default name followed by "_English").
//
// SpriteController wraps a plain sprite; SlicedSpriteController a nine-slice
// frame and ClippedSpriteController a clipped picture, each adding its own
// properties. The base's operations act on whichever sprite the wrapper wraps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"

namespace game {

class SpriteController : public eng::Behaviour {
public:
    bool ENGLISH_CHANGE_FLG = false;  // the picture has an English variant
    std::string mDefTextureName;      // the default (non-English) sprite name; may be preset
    eng::Ref<eng::Sprite> mThisSprite;
    std::string mTextureName;

    eng::Sprite* Sprite();

    // Reading gives the cached name, filled from the sprite shown when empty
    // (empty text without an atlas). Writing stores it and shows that entry.
    std::string TextureName();
    void SetTextureName(const std::string& name);

    eng::Color Color();
    void SetColor(const eng::Color& c);
    eng::Color SpriteColor() { return Color(); }
    void SetSpriteColor(const eng::Color& c) { SetColor(c); }
    float ColorR() { return Color().r; }
    float ColorG() { return Color().g; }
    float ColorB() { return Color().b; }
    float ColorA() { return Color().a; }
    void SetColorR(float v);
    void SetColorG(float v);
    void SetColorB(float v);
    void SetColorA(float v);

    // The sprite's own x and y scale; writing sets (x, y, 0).
    eng::Vector2 Scale();
    void SetScale(const eng::Vector2& s);
    float ScaleX() { return Scale().x; }
    float ScaleY() { return Scale().y; }
    void SetScaleX(float x);
    void SetScaleY(float y);
    // (scale, scale, current z).
    void SetScale(float scale);
    // (width, height, current z).
    void SetScale(float width, float height);

    // The size of the sprite's bounds.
    eng::Vector3 Size() { return GetSize(); }
    eng::Vector3 GetSize();
    void SetPositionX(float x);
    void SetPositionY(float y);
    void SetPositionZ(float z);

    std::shared_ptr<eng::SpriteCollection> CollectionData();
    // Shows entry 0 of the new atlas.
    void SetCollectionData(std::shared_ptr<eng::SpriteCollection> newCollection);

protected:
    // The sprite this wrapper acts on.
    virtual eng::BaseSprite* Target();
    // The sliced and clipped wrappers always take the default name from the
    // sprite shown, ignoring a preset one.
    virtual bool UsesPresetDefaultName() const { return true; }
    virtual void ShowTexture(const std::string& name);

    void Start() override;
    void OnEnable() override;

private:
    std::string EnglishOr(bool english) const;
};

// Packs a colour into bytes r, g, b, a from the lowest byte up; each channel
// clamped to 0..1, times 255, rounded half to even.
uint32_t PackColor32(const eng::Color& c);
eng::Color UnpackColor32(uint32_t packed);

class SlicedSpriteController : public SpriteController {
public:
    eng::Ref<eng::SlicedSprite> mThisSliced;

    eng::SlicedSprite* Sliced();

    eng::Vector2 Dimensions();
    void SetDimensions(const eng::Vector2& d);
    float DimensionsX() { return Dimensions().x; }
    float DimensionsY() { return Dimensions().y; }
    void SetDimensionsX(float x);
    void SetDimensionsY(float y);
    float BorderLeft();
    float BorderRight();
    float BorderTop();
    float BorderBottom();
    void SetBorderLeft(float v);
    void SetBorderRight(float v);
    void SetBorderTop(float v);
    void SetBorderBottom(float v);
    uint32_t Color32() { return PackColor32(Color()); }
    void SetColor32(uint32_t c) { SetColor(UnpackColor32(c)); }

protected:
    eng::BaseSprite* Target() override { return Sliced(); }
    bool UsesPresetDefaultName() const override { return false; }
    void ShowTexture(const std::string& name) override;
};

class ClippedSpriteController : public SpriteController {
public:
    eng::Ref<eng::ClippedSprite> mThisSliced;  // the clipped sprite (the field keeps the game's name)
    eng::Rect region;

    eng::ClippedSprite* Clipped();

    // Parts of the clip rectangle, 0..1 of the sprite; writing one keeps the others.
    float RegionX();
    float RegionY();
    float RegionW();
    float RegionH();
    void SetRegionX(float v);
    void SetRegionY(float v);
    void SetRegionW(float v);
    void SetRegionH(float v);
    uint32_t Color32() { return PackColor32(Color()); }
    void SetColor32(uint32_t c) { SetColor(UnpackColor32(c)); }

protected:
    eng::BaseSprite* Target() override { return Clipped(); }
    bool UsesPresetDefaultName() const override { return false; }
    void ShowTexture(const std::string& name) override;
};

}  // namespace game
