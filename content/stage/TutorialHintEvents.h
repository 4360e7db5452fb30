// When the first-play hint shows: from the start of play until the first tap
// that drops the crusher (the hint then hides for good), and only while a
// level is being played.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {
class TutorialAnimation;
}

namespace content::level {

class TutorialHintEvents : public eng::Behaviour {
public:
    eng::Ref<game::TutorialAnimation> hint;

protected:
    void Update() override;
};

}  // namespace content::level
