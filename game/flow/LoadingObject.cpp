/*
 * Draws a roll each time the object is enabled and turns it into a texture name through the
 * running totals in CREATE_PERCENT.
 */
#include "game/flow/LoadingObject.h"

#include "engine/core/Random.h"

namespace game {

// Takes the first limit that is not below the roll, so the limits must ascend: 70 gives picture 0,
// 71 gives 1 and 86 gives 3.
int LoadingObject::PictureFor(int roll) const {
    for (int i = 0; i < static_cast<int>(CREATE_PERCENT.size()); ++i)
        if (CREATE_PERCENT[i] >= roll) return i;
    return static_cast<int>(CREATE_PERCENT.size()) - 1;
}

void LoadingObject::OnEnable() {
    mCreateRand = eng::Random::Range(0, 100);
    if (SpriteController* s = mSprite.Get()) s->SetTextureName("loading_obj_" + std::to_string(PictureFor(mCreateRand)));
}

}  // namespace game
