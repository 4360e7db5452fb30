// A background's picture in the skin shop: the large preview of the sample
// area or the small icon of a button, whichever the shop asks for.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"

namespace game {

class BackGroundObj : public eng::Behaviour {
public:
    eng::Ref<eng::Sprite> preview;
    eng::Ref<eng::Sprite> icon;

    // Shows background `_index`'s preview (when `_preview`) or its icon, and
    // hides the other picture.
    void SetDataIndex(int _index, bool _preview);
    void SetScale(float _scale);
};

}  // namespace game
