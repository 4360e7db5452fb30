// The scene events of a dressed object: each crusher hit on a foamy object
// shows its foam cap and throws a foam spray tinted by its foam colour; when
// the object is cleared its figures dance and its parade sets off, with a
// burst of confetti; when the level ends, a boss object's turntable turns back.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {
class CrushObject;
class DirtObject;
}  // namespace game

namespace content::level {

class DirtObjectEvents : public eng::Behaviour {
public:
    eng::Ref<game::CrushObject> crushObject;
    eng::Ref<game::DirtObject> dirt;
    int foamSpray = 0;        // which foam spray of the list
    float foamHeight = 1.0f;  // where on the object the foam lands, above its root

    int Hits() const { return hits_; }
    bool Cleared() const { return cleared_; }

protected:
    void Update() override;

private:
    void OnHit();
    void OnCleared();

    int lastHp_ = -1;
    int hits_ = 0;
    bool cleared_ = false;
    bool resultSeen_ = false;
};

}  // namespace content::level
