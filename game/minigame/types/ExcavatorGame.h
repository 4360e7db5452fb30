// Excavator: rocks lie in a dig site; the excavator's arm swings and reaches
// after the finger, no faster than its hydraulics allow. While the finger is
// down the bucket is lowered and scoops up the rocks it passes over, as many
// as it holds; let go over the truck's bed, it tips them in and each rock
// counts. Let go anywhere else, they tumble back onto the ground.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/kit/FieldLayout.h"

namespace game {

class Rock : public MiniGameObjectBase {
public:
    // How much of the bucket it fills.
    int load = 1;
    bool inBucket = false;
};

class ExcavatorGame : public MiniGameBase {
public:
    // The turning cab, the boom (stretched to the reach) and the bucket.
    eng::Ref<eng::GameObject> cab, boom, bucket;
    eng::Vector2 pivot{0, -2.9f};
    int capacity = 3;
    float slewSpeed = 110.0f;  // degrees per second
    float reachSpeed = 5.0f;   // field units per second
    float minReach = 1.4f, maxReach = 6.6f;
    float bucketRadius = 0.55f;
    FieldRect site{{-2.6f, -0.6f}, {0.4f, 3.6f}};
    FieldRect truckBed{{1.15f, 0.0f}, {2.75f, 2.9f}};

    void CreateObject() override;
    eng::Vector2 BucketAt() const;
    int Load() const;
    bool Lowered() const { return lowered_; }

protected:
    void Update() override;

private:
    void PoseArm();
    void Release();
    float angle_ = 1.5708f;  // radians, 0 along +x
    float reach_ = 2.0f;
    bool lowered_ = false;
};

}  // namespace game
