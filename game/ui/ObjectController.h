// Shows or hides its own object before its first frame, by mStartVisibleFlg.
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class ObjectController : public eng::Behaviour {
public:
    bool mStartVisibleFlg = true;

protected:
    void Start() override;
};

}  // namespace game
