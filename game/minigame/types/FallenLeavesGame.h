// Fallen leaves: leaves lie scattered over a garden path and lawn; the leaf
// blower under the finger blows them away from it, harder the closer they
// are, and they slide and flutter to a stop. A leaf counts once it has come
// to rest on the pile.
#pragma once

#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/kit/FieldLayout.h"

namespace game {

class BlownLeaf : public MiniGameObjectBase {
public:
    eng::Vector2 velocity{0, 0};
    float flutter = 0;
    // Light leaves fly further from the same gust.
    float lightness = 1.0f;
};

class FallenLeavesGame : public MiniGameBase {
public:
    eng::Ref<eng::GameObject> blower;
    float blowRadius = 1.7f;
    // The push at the nozzle, field units per second squared.
    float blowForce = 10.0f;
    float pileRadius = 1.25f;
    eng::Vector2 pileCentre{0, 3.1f};
    // Slower than this a leaf has come to rest.
    float restSpeed = 0.25f;
    FieldRect yard{{-2.7f, -3.6f}, {2.7f, 4.4f}};
    // Where the leaves lie at the start: away from the pile.
    FieldRect scatter{{-2.4f, -3.2f}, {2.4f, 1.2f}};

    void CreateObject() override;
    bool Blowing() const { return blowing_; }
    eng::Vector2 BlowerAt() const { return at_; }
    bool OnPile(eng::Vector2 p) const { return glm::length(p - pileCentre) <= pileRadius; }

protected:
    void Update() override;

private:
    eng::Vector2 at_{0, -4.5f};
    bool blowing_ = false;
};

}  // namespace game
