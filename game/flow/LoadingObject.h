// The picture shown while a content scene loads: one of five, drawn by chance
// each time it is shown (71, 10, 5, 3 and 11 in a hundred).
#pragma once

#include <array>

#include "engine/scene/Behaviour.h"
#include "game/ui/SpriteController.h"

namespace game {

class LoadingObject : public eng::Behaviour {
public:
    eng::Ref<SpriteController> mSprite;
    std::array<int, 5> CREATE_PERCENT{70, 80, 85, 88, 100};
    int mCreateRand = 0;

    // The picture for a roll of 0..99.
    int PictureFor(int roll) const;

protected:
    void OnEnable() override;
};

}  // namespace game
