// Vacuuming: dust motes and dust bunnies lie about a rug; the vacuum head
// follows the finger and, while it is held down, pulls in whatever lies within
// its suction radius. A bit counts once it has been drawn into the nozzle;
// the heavy bunnies come slower and need the head held close.
#pragma once

#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/kit/FieldLayout.h"

namespace game {

class DustBit : public MiniGameObjectBase {
public:
    // Heavier bits are pulled more slowly.
    float weight = 1.0f;
    eng::Vector2 velocity{0, 0};
};

class VacuumCleanerGame : public MiniGameBase {
public:
    eng::Ref<eng::GameObject> head;
    float suctionRadius = 1.15f;
    // Pull at the rim of the suction, field units per second squared, for a
    // bit of weight 1; it grows toward the nozzle.
    float pull = 3.0f;
    // A bit this close to the nozzle is sucked in.
    float nozzleRadius = 0.22f;
    FieldRect rug{{-2.6f, -3.4f}, {2.6f, 4.2f}};

    void CreateObject() override;
    // Where the head is, and whether it is sucking.
    eng::Vector2 HeadAt() const { return at_; }
    bool Sucking() const { return sucking_; }

protected:
    void Update() override;

private:
    eng::Vector2 at_{0, -4.6f};
    bool sucking_ = false;
};

}  // namespace game
