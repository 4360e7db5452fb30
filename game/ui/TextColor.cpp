/*
 * Tints the object's mesh renderer once, in Awake, if it has one.
 */
#include "game/ui/TextColor.h"

#include "engine/scene/GameObject.h"

#include "engine/render/MeshRenderer.h"

namespace game {

void TextColor::Awake() {
    if (auto* r = GetComponent<eng::MeshRenderer>()) r->material()->color = mColor;
}

}  // namespace game
