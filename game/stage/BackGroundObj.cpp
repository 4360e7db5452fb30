/*
 * Switches between two sprites and fills the one shown with the picture that BGListManager holds
 * for the index. The switch happens even when there is no manager to ask.
 */
#include "game/stage/BackGroundObj.h"

#include "engine/scene/Transform.h"
#include "game/stage/BGListManager.h"

namespace game {

void BackGroundObj::SetDataIndex(int _index, bool _preview) {
    eng::Sprite* shown = _preview ? preview.Get() : icon.Get();
    eng::Sprite* hidden = _preview ? icon.Get() : preview.Get();
    // The pictures are switched, not their objects: they may share one.
    if (shown) shown->SetEnabled(true);
    if (hidden) hidden->SetEnabled(false);
    BGListManager* list = BGListManager::Instance();
    if (!shown || !list) return;
    const BGListManager::SpriteAsset sprite = list->GetSprite(_index, _preview);
    // Without an atlas, as when the background list is empty, the sprite keeps its earlier
    // picture.
    if (sprite.collection) shown->SetSprite(sprite.collection, sprite.name);
}

void BackGroundObj::SetScale(float _scale) { transform()->SetLocalScale({_scale, _scale, _scale}); }

}  // namespace game
