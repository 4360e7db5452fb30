/*
 * Turns the finger's phases into picking up, carrying and letting go of one object. Step is meant
 * to run once a frame; the reference taken on Down lasts through Held, and Up clears it and
 * answers the object.
 */
#include "game/minigame/kit/FingerCarry.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/minigame/kit/FieldLayout.h"

namespace game {

MiniGameObjectBase* FingerCarry::Step(MiniGameBase& game) {
    eng::Vector3 at;
    const bool on = game.FingerOnField(&at);
    const eng::Vector2 now = Flat(at);
    // Read before the switch, because Up resets the reference and still has to return the object.
    MiniGameObjectBase* carried = carried_.Get();
    switch (game.FingerPhase()) {
        case MiniGameBase::Finger::Down:
            if (!on) break;
            carried_ = game.NearestObject(now, reach);
            if (MiniGameObjectBase* o = carried_.Get()) {
                // Whatever it was doing (hopping home), it is in the hand now.
                eng::Tween::Kill(o->gameObject());
                pickedAt_ = Flat(o->transform()->LocalPosition());
                // The offset between finger and object is kept, so the object doesn't jump to
                // centre itself under the finger.
                grip_ = pickedAt_ - now;
                o->transform()->SetLocalPosition({pickedAt_.x, height, pickedAt_.y});
            }
            break;
        case MiniGameBase::Finger::Held:
            // While the finger is off the field, the object waits where it last was.
            if (carried && on) {
                const eng::Vector2 p = now + grip_;
                carried->transform()->SetLocalPosition({p.x, height, p.y});
            }
            break;
        case MiniGameBase::Finger::Up:
            carried_.Reset();
            return carried;
        case MiniGameBase::Finger::None: break;
    }
    return nullptr;
}

}  // namespace game
