// Sprites from an atlas: the plain one, the nine-slice frame and the clipped
// picture. All three pick their picture by name or id from a SpriteCollection,
// tint through their colour, and carry their own scale, anchor and flips (the
// mesh is scaled, not the object). One local unit is one atlas pixel at scale 1.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/SpriteCollection.h"
#include "engine/ui/UIWidget.h"

namespace eng {

class BaseSprite : public UIWidget {
public:
    const std::shared_ptr<SpriteCollection>& Collection() const { return collection_; }
    int spriteId() const { return spriteId_; }
    // The atlas entry shown, or null without an atlas.
    const SpriteDefinition* CurrentSprite() const;
    // The name of the entry shown; empty without an atlas.
    std::string SpriteName() const;

    // Shows entry `id` (or the entry named `name`) of `collection`. An unknown
    // entry is logged and leaves the picture as it was; false then.
    bool SetSprite(std::shared_ptr<SpriteCollection> collection, int id);
    bool SetSprite(std::shared_ptr<SpriteCollection> collection, std::string_view name);
    // The same within the current atlas.
    bool SetSprite(int id);
    bool SetSprite(std::string_view name);
    // Builds the picture again from its atlas entry (after the entry changed).
    virtual void ForceBuild();

    Vector3 GetScale() const { return shape_.scale; }
    void SetScale(const Vector3& s);
    Anchor GetAnchor() const { return shape_.anchor; }
    void SetAnchor(Anchor a);
    bool FlipX() const { return shape_.flipX; }
    bool FlipY() const { return shape_.flipY; }
    void SetFlipX(bool f);
    void SetFlipY(bool f);

protected:
    // A sliced sprite takes the new entry's borders.
    virtual void OnSpriteChanged(const SpriteDefinition& /*sprite*/) {}
    SpriteShape Shape() const {
        SpriteShape s = shape_;
        s.color = color_;
        return s;
    }

    std::shared_ptr<SpriteCollection> collection_;
    int spriteId_ = -1;
    SpriteShape shape_;
};

class Sprite : public BaseSprite {
protected:
    void Build(UIMeshData& out) override;
};

// A frame that stretches its middle and keeps its borders at their pixel size.
// Dimensions are the frame's size in local units before scale. Borders are
// pixels (left, bottom, right, top); showing another atlas entry takes that
// entry's borders.
class SlicedSprite : public BaseSprite {
public:
    Vector2 Dimensions() const { return dimensions_; }
    void SetDimensions(Vector2 d);
    Vector4 Border() const { return border_; }
    void SetBorder(Vector4 leftBottomRightTop);
    float BorderLeft() const { return border_.x; }
    float BorderBottom() const { return border_.y; }
    float BorderRight() const { return border_.z; }
    float BorderTop() const { return border_.w; }
    void SetBorderLeft(float v);
    void SetBorderBottom(float v);
    void SetBorderRight(float v);
    void SetBorderTop(float v);
    // Only the frame: the middle slice is left out.
    bool BorderOnly() const { return borderOnly_; }
    void SetBorderOnly(bool b);

protected:
    void Build(UIMeshData& out) override;
    void OnSpriteChanged(const SpriteDefinition& sprite) override;

private:
    Vector2 dimensions_{100, 100};
    Vector4 border_{0, 0, 0, 0};
    bool borderOnly_ = false;
};

// A sprite that shows only part of its picture: the region is in 0..1 of the
// sprite from its lower-left corner (x, y, width, height). The part shown stays
// where it sits in the whole picture.
class ClippedSprite : public BaseSprite {
public:
    Rect ClipRegion() const { return region_; }
    void SetClipRegion(Rect r);

protected:
    void Build(UIMeshData& out) override;

private:
    Rect region_{0, 0, 1, 1};
};

}  // namespace eng
