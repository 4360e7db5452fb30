/*
 * Gives three kinds of sprite one set of operations on colour, scale, position and picture. The
 * base methods go through Target() and ShowTexture(), which the sliced and clipped wrappers
 * override, so shared code reaches the right component. That component is looked up on first use
 * and then cached; without one, colour reads as white, scale as (1, 1), and writing either does
 * nothing. Start settles the default picture name, and OnEnable later uses it to choose between
 * the default and the English picture.
 */
#include "game/ui/SpriteController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/flow/Define.h"

namespace game {

// ---------------------------------------------------------------- SpriteController

eng::Sprite* SpriteController::Sprite() {
    // Looked up on demand, so callers need not wait for Start. A failed lookup is not remembered
    // and is tried again at the next call.
    if (!mThisSprite) mThisSprite = GetComponent<eng::Sprite>();
    return mThisSprite.Get();
}

eng::BaseSprite* SpriteController::Target() { return Sprite(); }

std::string SpriteController::TextureName() {
    // An empty name means not known yet. Once filled, the cache follows SetTextureName and is not
    // read from the sprite again.
    if (mTextureName.empty()) {
        eng::BaseSprite* s = Target();
        mTextureName = s ? s->SpriteName() : std::string();
    }
    return mTextureName;
}

void SpriteController::SetTextureName(const std::string& name) {
    // The name is stored even when there is no sprite to show it, so TextureName() then answers
    // with the name asked for.
    mTextureName = name;
    ShowTexture(name);
}

void SpriteController::ShowTexture(const std::string& name) {
    if (eng::BaseSprite* s = Target()) s->SetSprite(name);
}

std::string SpriteController::EnglishOr(bool english) const {
    return english ? mDefTextureName + Define::TEXTURE_ENGLISH_NAME : mDefTextureName;
}

void SpriteController::Start() {
    // The default has to be taken before the English name is set below. Afterwards TextureName()
    // returns the English name, and EnglishOr would add the suffix to it a second time.
    if (!UsesPresetDefaultName() || mDefTextureName.empty()) mDefTextureName = TextureName();
    if (Define::IsEnglishLanguage() && ENGLISH_CHANGE_FLG) {
        SetTextureName(EnglishOr(true));
        eng::Log::Info("TextureName = " + mTextureName);
    }
}

void SpriteController::OnEnable() {
    // Without a default name there is nothing to build the variant from, and Start makes the first
    // switch. Later enables follow a language change in either direction.
    if (!ENGLISH_CHANGE_FLG || mDefTextureName.empty()) return;
    const std::string wanted = EnglishOr(Define::IsEnglishLanguage());
    // Comparing first avoids setting the same picture again, which for sliced and clipped sprites
    // would also force a rebuild.
    if (TextureName() != wanted) SetTextureName(wanted);
}

eng::Color SpriteController::Color() {
    eng::BaseSprite* s = Target();
    return s ? s->GetColor() : eng::Color::White();
}

void SpriteController::SetColor(const eng::Color& c) {
    if (eng::BaseSprite* s = Target()) s->SetColor(c);
}

void SpriteController::SetColorR(float v) {
    // Reads the whole colour, replaces one channel and writes it back, so the other three survive.
    // The G, B and A setters work the same way.
    eng::Color c = Color();
    c.r = v;
    SetColor(c);
}
void SpriteController::SetColorG(float v) {
    eng::Color c = Color();
    c.g = v;
    SetColor(c);
}
void SpriteController::SetColorB(float v) {
    eng::Color c = Color();
    c.b = v;
    SetColor(c);
}
void SpriteController::SetColorA(float v) {
    eng::Color c = Color();
    c.a = v;
    SetColor(c);
}

eng::Vector2 SpriteController::Scale() {
    eng::BaseSprite* s = Target();
    if (!s) return {1, 1};
    const eng::Vector3 v = s->GetScale();
    return {v.x, v.y};
}

void SpriteController::SetScale(const eng::Vector2& v) {
    if (eng::BaseSprite* s = Target()) s->SetScale({v.x, v.y, 0});
}

void SpriteController::SetScaleX(float x) {
    if (eng::BaseSprite* s = Target()) {
        // Works on the sprite's full vector instead of going through Scale(), which carries no z
        // and would lose it.
        eng::Vector3 v = s->GetScale();
        v.x = x;
        s->SetScale(v);
    }
}

void SpriteController::SetScaleY(float y) {
    if (eng::BaseSprite* s = Target()) {
        eng::Vector3 v = s->GetScale();
        v.y = y;
        s->SetScale(v);
    }
}

void SpriteController::SetScale(float scale) { SetScale(scale, scale); }

void SpriteController::SetScale(float width, float height) {
    if (eng::BaseSprite* s = Target()) s->SetScale({width, height, s->GetScale().z});
}

eng::Vector3 SpriteController::GetSize() {
    eng::BaseSprite* s = Target();
    return s ? s->GetBounds().size() : eng::Vector3(0);
}

void SpriteController::SetPositionX(float x) {
    eng::BaseSprite* s = Target();
    // Falls back to the wrapper's own transform when there is no sprite, so the object still
    // moves. The Y and Z setters do the same.
    eng::Transform* t = s ? s->transform() : transform();
    eng::Vector3 p = t->Position();
    p.x = x;
    t->SetPosition(p);
}

void SpriteController::SetPositionY(float y) {
    eng::BaseSprite* s = Target();
    eng::Transform* t = s ? s->transform() : transform();
    eng::Vector3 p = t->Position();
    p.y = y;
    t->SetPosition(p);
}

void SpriteController::SetPositionZ(float z) {
    eng::BaseSprite* s = Target();
    eng::Transform* t = s ? s->transform() : transform();
    eng::Vector3 p = t->Position();
    p.z = z;
    t->SetPosition(p);
}

std::shared_ptr<eng::SpriteCollection> SpriteController::CollectionData() {
    eng::BaseSprite* s = Target();
    return s ? s->Collection() : nullptr;
}

void SpriteController::SetCollectionData(std::shared_ptr<eng::SpriteCollection> newCollection) {
    if (eng::BaseSprite* s = Target()) s->SetSprite(std::move(newCollection), 0);
}

// ---------------------------------------------------------------- Color32

uint32_t PackColor32(const eng::Color& c) {
    auto byte = [](float v) -> uint32_t {
        // nearbyint rounds half to even in the default rounding mode.
        return static_cast<uint32_t>(std::nearbyint(eng::Mathf::Clamp01(v) * 255.0f));
    };
    // The clamp keeps each channel within its own byte, so the shifted parts cannot overlap. For
    // example, (1, 0.5, 0, 1) gives the bytes 255, 128, 0, 255, packed as 0xFF0080FF; 0.5 becomes
    // 127.5 and rounds to the even 128.
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

eng::Color UnpackColor32(uint32_t p) {
    return {static_cast<float>(p & 0xFF) / 255.0f, static_cast<float>((p >> 8) & 0xFF) / 255.0f,
            static_cast<float>((p >> 16) & 0xFF) / 255.0f, static_cast<float>((p >> 24) & 0xFF) / 255.0f};
}

// ---------------------------------------------------------------- SlicedSpriteController

eng::SlicedSprite* SlicedSpriteController::Sliced() {
    // This cache is separate from the base's mThisSprite, which holds a plain sprite. Target()
    // returns this one, so the inherited colour, scale and position methods act on the sliced
    // sprite.
    if (!mThisSliced) mThisSliced = GetComponent<eng::SlicedSprite>();
    return mThisSliced.Get();
}

void SlicedSpriteController::ShowTexture(const std::string& name) {
    eng::SlicedSprite* s = Sliced();
    if (!s) return;
    // Showing a picture again rebuilds its slices from the atlas entry.
    if (s->SetSprite(name)) s->ForceBuild();
}

eng::Vector2 SlicedSpriteController::Dimensions() {
    eng::SlicedSprite* s = Sliced();
    return s ? s->Dimensions() : eng::Vector2(0);
}

void SlicedSpriteController::SetDimensions(const eng::Vector2& d) {
    if (eng::SlicedSprite* s = Sliced()) s->SetDimensions(d);
}

void SlicedSpriteController::SetDimensionsX(float x) {
    // Starts from both current dimensions so that a new width keeps the height.
    eng::Vector2 d = Dimensions();
    d.x = x;
    SetDimensions(d);
}

void SlicedSpriteController::SetDimensionsY(float y) {
    eng::Vector2 d = Dimensions();
    d.y = y;
    SetDimensions(d);
}

// Borders read as 0 when there is no sliced sprite. The second Sliced() call just returns the
// reference cached by the first.
float SlicedSpriteController::BorderLeft() { return Sliced() ? Sliced()->BorderLeft() : 0.0f; }
float SlicedSpriteController::BorderRight() { return Sliced() ? Sliced()->BorderRight() : 0.0f; }
float SlicedSpriteController::BorderTop() { return Sliced() ? Sliced()->BorderTop() : 0.0f; }
float SlicedSpriteController::BorderBottom() { return Sliced() ? Sliced()->BorderBottom() : 0.0f; }
void SlicedSpriteController::SetBorderLeft(float v) {
    if (Sliced()) Sliced()->SetBorderLeft(v);
}
void SlicedSpriteController::SetBorderRight(float v) {
    if (Sliced()) Sliced()->SetBorderRight(v);
}
void SlicedSpriteController::SetBorderTop(float v) {
    if (Sliced()) Sliced()->SetBorderTop(v);
}
void SlicedSpriteController::SetBorderBottom(float v) {
    if (Sliced()) Sliced()->SetBorderBottom(v);
}

// ---------------------------------------------------------------- ClippedSpriteController

eng::ClippedSprite* ClippedSpriteController::Clipped() {
    if (!mThisSliced) mThisSliced = GetComponent<eng::ClippedSprite>();
    return mThisSliced.Get();
}

void ClippedSpriteController::ShowTexture(const std::string& name) {
    eng::ClippedSprite* s = Clipped();
    if (!s) return;
    // The rebuild follows only when SetSprite returns true; otherwise the built geometry is left
    // alone.
    if (s->SetSprite(name)) s->ForceBuild();
}

// A missing clipped sprite reads as 0 in all four parts, so a width of 0 does not prove that the
// region is empty.
float ClippedSpriteController::RegionX() { return Clipped() ? Clipped()->ClipRegion().x : 0.0f; }
float ClippedSpriteController::RegionY() { return Clipped() ? Clipped()->ClipRegion().y : 0.0f; }
float ClippedSpriteController::RegionW() { return Clipped() ? Clipped()->ClipRegion().width : 0.0f; }
float ClippedSpriteController::RegionH() { return Clipped() ? Clipped()->ClipRegion().height : 0.0f; }

void ClippedSpriteController::SetRegionX(float v) {
    if (eng::ClippedSprite* s = Clipped()) {
        // Refreshing region from the sprite first means that a value left over from an earlier
        // call is not written back. With the region at (0, 0, 1, 1), setting x to 0.25 gives
        // (0.25, 0, 1, 1). The other three setters follow the same steps.
        region = s->ClipRegion();
        region.x = v;
        s->SetClipRegion(region);
    }
}
void ClippedSpriteController::SetRegionY(float v) {
    if (eng::ClippedSprite* s = Clipped()) {
        region = s->ClipRegion();
        region.y = v;
        s->SetClipRegion(region);
    }
}
void ClippedSpriteController::SetRegionW(float v) {
    if (eng::ClippedSprite* s = Clipped()) {
        region = s->ClipRegion();
        region.width = v;
        s->SetClipRegion(region);
    }
}
void ClippedSpriteController::SetRegionH(float v) {
    if (eng::ClippedSprite* s = Clipped()) {
        region = s->ClipRegion();
        region.height = v;
        s->SetClipRegion(region);
    }
}

}  // namespace game
