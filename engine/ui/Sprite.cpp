/*
 * Keeps what a sprite shows (atlas, entry id, scale, anchor, flips and, by kind, a border or clip
 * region) and turns it into quads in Build. Changes of picture go through SetSprite, which checks
 * the entry before touching any state, so a failed call leaves the sprite as it was. The shape
 * setters ignore an equal value and otherwise store it and call MarkDirty; they make no mesh
 * themselves. Each Build looks the entry up afresh and adds nothing when there is none.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

const SpriteDefinition* BaseSprite::CurrentSprite() const {
    return collection_ ? collection_->GetSprite(spriteId_) : nullptr;
}

std::string BaseSprite::SpriteName() const {
    const SpriteDefinition* d = CurrentSprite();
    return d ? d->name : std::string();
}

bool BaseSprite::SetSprite(std::shared_ptr<SpriteCollection> collection, int id) {
    if (!collection) {
        Log::Error("sprite " + (gameObject() ? gameObject()->name() : std::string("?")) + ": no atlas given");
        return false;
    }
    const SpriteDefinition* d = collection->GetSprite(id);
    if (!d) {
        Log::Error("sprite " + (gameObject() ? gameObject()->name() : std::string("?")) + ": atlas \"" +
                   collection->name() + "\" has no sprite " + std::to_string(id));
        return false;
    }
    // Another entry of the same atlas keeps the material, since it belongs to the atlas. After the
    // move the parameter is empty, so the material is asked of the member; d stays valid because
    // it points into the atlas itself.
    if (collection != collection_) {
        collection_ = std::move(collection);
        UseMaterial(collection_->material());
    }
    spriteId_ = id;
    // Runs even when the id is unchanged, so setting the same entry again puts a sliced sprite's
    // border back to the atlas value.
    OnSpriteChanged(*d);
    MarkDirty();
    return true;
}

bool BaseSprite::SetSprite(std::shared_ptr<SpriteCollection> collection, std::string_view name) {
    // Passed on with a dummy id so that a missing atlas is logged in one place.
    if (!collection) return SetSprite(std::move(collection), -1);
    const int id = collection->GetSpriteIdByName(name);
    if (id < 0) {
        Log::Error("sprite " + (gameObject() ? gameObject()->name() : std::string("?")) + ": atlas \"" +
                   collection->name() + "\" has no sprite \"" + std::string(name) + "\"");
        return false;
    }
    return SetSprite(std::move(collection), id);
}

bool BaseSprite::SetSprite(int id) { return SetSprite(collection_, id); }
bool BaseSprite::SetSprite(std::string_view name) { return SetSprite(collection_, name); }

void BaseSprite::ForceBuild() {
    if (const SpriteDefinition* d = CurrentSprite()) OnSpriteChanged(*d);
    MarkDirty();
}

void BaseSprite::SetScale(const Vector3& s) {
    if (s == shape_.scale) return;
    shape_.scale = s;
    MarkDirty();
}

void BaseSprite::SetAnchor(Anchor a) {
    if (a == shape_.anchor) return;
    shape_.anchor = a;
    MarkDirty();
}

void BaseSprite::SetFlipX(bool f) {
    if (f == shape_.flipX) return;
    shape_.flipX = f;
    MarkDirty();
}

void BaseSprite::SetFlipY(bool f) {
    if (f == shape_.flipY) return;
    shape_.flipY = f;
    MarkDirty();
}

void Sprite::Build(UIMeshData& out) {
    if (const SpriteDefinition* d = CurrentSprite()) BuildSprite(out, *d, Shape());
}

void SlicedSprite::SetDimensions(Vector2 d) {
    if (d == dimensions_) return;
    dimensions_ = d;
    MarkDirty();
}

void SlicedSprite::SetBorder(Vector4 b) {
    if (b == border_) return;
    border_ = b;
    MarkDirty();
}

void SlicedSprite::SetBorderLeft(float v) { SetBorder({v, border_.y, border_.z, border_.w}); }
void SlicedSprite::SetBorderBottom(float v) { SetBorder({border_.x, v, border_.z, border_.w}); }
void SlicedSprite::SetBorderRight(float v) { SetBorder({border_.x, border_.y, v, border_.w}); }
void SlicedSprite::SetBorderTop(float v) { SetBorder({border_.x, border_.y, border_.z, v}); }

void SlicedSprite::SetBorderOnly(bool b) {
    if (b == borderOnly_) return;
    borderOnly_ = b;
    MarkDirty();
}

// Needs no MarkDirty of its own: SetSprite and ForceBuild both call it right after this hook.
void SlicedSprite::OnSpriteChanged(const SpriteDefinition& sprite) { border_ = sprite.border; }

void SlicedSprite::Build(UIMeshData& out) {
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return;
    // Needed to turn border pixels into texture coordinates; collection_ cannot be null once
    // CurrentSprite gave an entry.
    const Vector2 atlas(static_cast<float>(collection_->width()), static_cast<float>(collection_->height()));
    BuildSlicedSprite(out, *d, atlas, Shape(), dimensions_, border_, borderOnly_);
}

void ClippedSprite::SetClipRegion(Rect r) {
    if (r == region_) return;
    region_ = r;
    MarkDirty();
}

void ClippedSprite::Build(UIMeshData& out) {
    if (const SpriteDefinition* d = CurrentSprite()) BuildClippedSprite(out, *d, Shape(), region_);
}

}  // namespace eng
