// A crushable object riding the stage. Its root carries the trigger volume; the
// crusher's striking part (a kinematic trigger tagged "Crusher") takes one HP
// per stroke from it, flattening the body a step at a time, until the last hit
// hides the body and throws its pieces onto the belt.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class CrushObject : public eng::Behaviour {
public:
    enum Type : int { NORMAL = 0, METAL = 1, GLASS = 2 };

    static constexpr const char* CRUSHER_TAG = "Crusher";
    // The volume of the hit sound.
    static constexpr float CRUSH_SE_VOLUME = 0.7f;
    // Strength of the push each piece gets when the object breaks (impulse, on x and z).
    static constexpr float BROKEN_IMPULSE = 15.0f;

    // The intact body, flattened step by step (its pivot sits on the belt).
    eng::Ref<eng::GameObject> obj;
    // Turn the object to a random heading when it appears.
    bool isRot = true;
    // The trigger volume; its size gives the radius.
    eng::Ref<eng::BoxCollider> boxCollider;
    Type type = NORMAL;
    // Vertical scale of the body after each hit, indexed by the HP left; entry 0
    // is normally 0 (the breaking hit).
    std::vector<float> crushScales;
    // The pieces; all children of one pieces parent, hidden until the object breaks.
    std::vector<eng::Ref<eng::Rigidbody>> brokenObjects;

    int HP() const { return hp; }
    int MaxHP() const { return static_cast<int>(crushScales.size()); }
    float DefaultScale() const { return defaultScale; }

    // One hit of the crusher.
    void Crush();
    // Breaks the object apart.
    void Destroy();
    void PlayCrushSE();
    // Half the larger of the trigger's x and z sizes (unscaled).
    float GetRadius() const;

    void OnTriggerEnter(eng::Collider* other) override;

protected:
    void Awake() override;

private:
    int hp = 0;
    float defaultScale = 1.0f;
};

}  // namespace game
