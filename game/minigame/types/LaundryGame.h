// Laundry: dirty clothes wait in a basket at the bottom of the laundry room,
// the washing machine's open door at the top. A finger grabs a garment and
// swings it about inside the basket; let go, it flies off with the finger's
// speed and slides across the floor until the floor stops it. A garment
// counts once it reaches the machine through its open door; one that hits the
// machine beside the door drops back, and one that comes to rest on the floor
// is tossed back into the basket.
#pragma once

#include <deque>

#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/kit/FieldLayout.h"

namespace game {

class Garment : public MiniGameObjectBase {
public:
    eng::Vector2 velocity{0, 0};
    bool flying = false;
};

class LaundryGame : public MiniGameBase {
public:
    eng::Ref<eng::GameObject> washer;
    // Braking of the floor, field units per second squared.
    float friction = 5.0f;
    // The fastest throw, field units per second.
    float maxThrow = 13.0f;
    // The machine's front along the top of the room, and its door's middle
    // and half width.
    float frontLine = 3.0f;
    eng::Vector2 doorCentre{0, 3.4f};
    float doorRadius = 0.75f;
    float pickRadius = 0.75f;
    // The basket: where garments wait and where a held one may be swung.
    FieldRect basket{{-2.4f, -3.2f}, {2.4f, -1.2f}};
    FieldRect room{{-2.8f, -4.2f}, {2.8f, 4.4f}};

    void CreateObject() override;
    Garment* Held() const { return held_.Get(); }

protected:
    void Update() override;

private:
    void Settle(Garment& g);
    eng::Ref<Garment> held_;
    eng::Vector2 grip_{0, 0};
    // The held garment's last positions, for the speed of the throw.
    std::deque<eng::Vector2> trail_;
};

}  // namespace game
