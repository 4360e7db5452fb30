/*
 * Builds interface pieces from a sprite name or a text. The builders go through Place, which
 * creates the object under its parent and sets its local position before the component is added;
 * sprites then find their atlas by name through AtlasOf. MakeCover and MakeButton are built on
 * MakeSliced and MakeSprite. KeepToEdge works on an object already in position and ties it to a
 * screen edge.
 */
#include "content/ui/Widgets.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIAnchor.h"
#include "game/ui/SpriteButtonController.h"

namespace content::ui {

using namespace eng;

namespace {
// The search order of FindAtlasOf: the first atlas that has the name wins, and a sprite in an
// atlas not listed here is not found.
const char* kAtlases[] = {"ui_common", "ui_start", "ui_pictures", "ui_items", "ui_flags", "ui_font_digits"};
}  // namespace

void DecodeStartAtlases() {
    // What the loading screen and the title draw, in the order they need it; the
    // big pictures and the shop's items wait for the screens that show them
    // (eng::SpriteCollection::StartDecodingLoaded).
    for (const char* a : {"ui_common", "ui_start", "ui_flags"})
        if (auto atlas = SpriteCollection::Load(a)) atlas->StartDecoding();
}

std::shared_ptr<SpriteCollection> FindAtlasOf(const std::string& sprite) {
    // Asks for the atlases one by one until a match, so a sprite of the last one has all six
    // loaded on the way. An atlas that fails to load is passed over.
    for (const char* a : kAtlases) {
        auto atlas = SpriteCollection::Load(a);
        if (atlas && atlas->GetSpriteIdByName(sprite) >= 0) return atlas;
    }
    return nullptr;
}

std::shared_ptr<SpriteCollection> AtlasOf(const std::string& sprite) {
    auto atlas = FindAtlasOf(sprite);
    if (!atlas) Log::Error("no atlas has the sprite " + sprite);
    return atlas;
}

namespace {
GameObject* Place(const char* name, Vector3 pos, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    return go;
}
}  // namespace

Sprite* MakeSprite(const char* name, const std::string& sprite, Vector3 pos, Transform* parent, int order,
                   float scale) {
    auto* s = Place(name, pos, parent)->AddComponent<Sprite>();
    // A name no atlas has is logged by AtlasOf, and the object is still made, with a null atlas
    // passed on.
    s->SetSprite(AtlasOf(sprite), sprite);
    s->sortingOrder = order;
    if (scale != 1.0f) s->SetScale({scale, scale, 1});
    return s;
}

SlicedSprite* MakeSliced(const char* name, const std::string& sprite, Vector2 size, Vector3 pos, Transform* parent,
                         int order) {
    auto* s = Place(name, pos, parent)->AddComponent<SlicedSprite>();
    s->SetSprite(AtlasOf(sprite), sprite);
    s->SetDimensions(size);
    s->sortingOrder = order;
    return s;
}

Label* MakeLabel(const char* name, const std::string& text, int size, Vector3 pos, Transform* parent, int order,
                 Color color) {
    auto* l = Place(name, pos, parent)->AddComponent<Label>();
    l->SetFontSize(size);
    l->SetFontStyle(FontStyle::Bold);
    l->SetText(text);
    // A label takes its drawing order through SetDepth, where the sprites and the text mesh have
    // sortingOrder.
    l->SetDepth(order);
    l->SetColor(color);
    return l;
}

TextMesh* MakeTextMesh(const char* name, const std::string& text, int fontSize, Vector3 pos, Transform* parent,
                       int order, Color color) {
    auto* t = Place(name, pos, parent)->AddComponent<TextMesh>();
    t->SetFontSize(fontSize);
    t->SetFontStyle(FontStyle::Bold);
    t->SetAnchor(Anchor::MiddleCenter);
    t->SetAlignment(TextAlignment::Center);
    t->SetText(text);
    t->sortingOrder = order;
    t->SetColor(color);
    return t;
}

SlicedSprite* MakeCover(const char* name, Color color, Transform* parent, int order) {
    // Bigger than what any screen shape shows, so no strip stays bright.
    SlicedSprite* s = MakeSliced(name, "white_square", {kCoverSize, kCoverSize}, {0, 0, 0}, parent, order);
    s->SetColor(color);
    return s;
}

void KeepToEdge(GameObject* go, ScreenEdge edge) {
    if (!go) return;
    // The world position is read once, here, so the object must be in its final place on the
    // reference screen before this call. At (375, 1234) with the top edge the offset becomes (0,
    // -100); at (100, 80) with the bottom edge it is (-275, 80).
    const Vector3 at = go->transform()->Position();
    auto* anchor = go->AddComponent<UIAnchor>();
    const bool top = edge == ScreenEdge::Top;
    anchor->anchorPoint = top ? Anchor::UpperCenter : Anchor::LowerCenter;
    // From the middle of the edge to where the object sits on a 750 x 1334 screen.
    anchor->offset = {at.x - 375.0f, at.y - (top ? 1334.0f : 0.0f)};
}

Transform* MakeEdgeGroup(const char* name, ScreenEdge edge, Transform* parent, float z) {
    GameObject* go = GameObject::Create(name, parent);
    const float parentZ = parent ? parent->Position().z : 0.0f;
    // A world position, so the group lands on the reference centre wherever its parent is; only
    // the depth counts from the parent. It must be set before KeepToEdge, which then gets an
    // offset of (0, -667) from the top or (0, 667) from the bottom.
    go->transform()->SetPosition({375, 667, parentZ + z});
    KeepToEdge(go, edge);
    return go->transform();
}

game::SpriteButtonController* MakeButton(const char* name, const std::string& sprite, Vector3 pos, Transform* parent,
                                         int order, std::function<void()> onClick, float scale) {
    Sprite* s = MakeSprite(name, sprite, pos, parent, order, scale);
    auto* b = s->gameObject()->AddComponent<game::SpriteButtonController>();
    if (onClick) b->AddClickEvent(std::move(onClick));
    return b;
}

}  // namespace content::ui
