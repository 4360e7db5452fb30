// Wiping glasses: greasy fingerprints and smears cloud the two lenses of a
// pair of spectacles. The cloth under the finger polishes them, but only a
// cloth that goes round in little circles takes the grease off well: a
// straight swipe just pushes it about. A smudge counts once it is clean (the
// share of its coverage grid polished).
#pragma once

#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/kit/FieldLayout.h"

namespace game {

class WipeGlassesGame : public MiniGameBase {
public:
    eng::Ref<eng::GameObject> cloth;
    float clothRadius = 0.45f;
    // Grease taken off by one pass of a cloth going round.
    float wear = 0.34f;
    // Of that, what a straight stroke takes off.
    float straightShare = 0.2f;
    // The turn between two strokes, in degrees, that counts as going round.
    float roundTurn = 10.0f;
    // The lenses: two ellipses on the field (centre and half sizes).
    eng::Vector2 lensCentre[2] = {{-1.35f, 0.6f}, {1.35f, 0.6f}};
    eng::Vector2 lensHalf{1.15f, 1.0f};
    float minSmudge = 0.9f, maxSmudge = 1.3f;

    void CreateObject() override;
    bool OnLens(eng::Vector2 p) const;
    eng::Vector2 ClothAt() const { return last_; }
    // How well the last stroke polished, 0 to 1.
    float Polish() const { return polish_; }

protected:
    void Update() override;

private:
    bool rubbing_ = false;
    eng::Vector2 last_{0, -3.0f};
    eng::Vector2 lastDir_{0, 0};
    float polish_ = 0;
};

}  // namespace game
