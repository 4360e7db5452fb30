// Debug: while the S key is held, every frame is saved as "ScreenShot.png" in
// the data folder (at the drawable's own size) and "screenshot" is logged.
// Placed only in a --debug run.
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class ScreenShotScript : public eng::Behaviour {
public:
    static constexpr const char* FILE_NAME = "ScreenShot.png";

protected:
    void Update() override;
};

}  // namespace game
