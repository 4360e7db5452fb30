// The shop's people: a rounded body, a head and a few colour accents, with an
// animator of the game's figure clips driven by the same parameters for the
// player's character and the customers.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"

namespace content::carwash {

struct FigureLook {
    eng::Color body;
    eng::Color legs;
    eng::Color skin;
    eng::Color hair;
};

// The model under `parent`, its feet at the parent's origin, facing +z.
// Answers the model's root (the object the animator moves).
eng::GameObject* BuildFigure(eng::Transform* parent, const FigureLook& look);
// A head piece over the model: 0 short hair, 1 a cap, 2 a bun, 3 a beanie.
eng::GameObject* BuildHeadPiece(eng::Transform* model, int kind, const FigureLook& look);
// The states "Idle", "Walk", "Action", "CarryIdle", "CarryWalk" (and "Sit") on
// the bools "idle", "walk_and_run", "carry_idle", "carry_walk_and_run" ("sit")
// and the trigger "action"; the action clip ends with `endEvent`.
eng::Animator* AddFigureAnimator(eng::GameObject* model, bool canSit, const char* endEvent);

}  // namespace content::carwash
