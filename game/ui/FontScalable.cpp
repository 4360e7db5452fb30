/*
 * Finds the mesh once in Start and resizes it each Update: font size 64 at scale 1 gives 12.8 / 64
 * = 0.2.
 */
#include "game/ui/FontScalable.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace game {

void FontScalable::Start() { tetxMesh = GetComponent<eng::TextMesh>(); }

void FontScalable::Update() {
    eng::TextMesh* t = tetxMesh.Get();
    if (!t) return;
    const int size = std::max(t->fontSize(), 12);
    t->SetFontSize(size);
    t->SetCharacterSize(12.8f / static_cast<float>(size) * fontScale);
}

}  // namespace game
