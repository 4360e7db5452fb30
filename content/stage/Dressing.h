// The stage's dressing, built from primitives: figures that stand by an object
// and dance once it is cleared, turntables for boss pieces, foam caps, duck
// parades (riding on the stage, or looping under the belt on every backdrop),
// the swaying spotlights of the boss backdrop, an idling bus, and the spray
// effects every crusher hit throws (water tinted by the level loop, foam
// tinted by the object it hits).
//
// Layout in world units (see StageContent.h): the belt's top is y = 0, its
// half width 1.6; the ground lies at y = -1; the crusher strikes at z = 0.
#pragma once

#include "content/stage/StageDataFile.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {
class CrushObject;
class WasherEffectListManager;
}  // namespace game

namespace content::level {

// Ducks answer spray on a layer of their own and take part in nothing else.
inline constexpr int kDuckLayer = 9;

// The physics rules of the duck layer: it meets no other layer (particles find
// it through their own test).
void SetDuckLayerRules();

// A parade of `count` ducks looping toward negative x, in the parade's own
// units (ducks 4 apart, from local x 10 to -6), shrunk by `scale` and placed at
// `pos` under `parent`. A running parade walks from the start; otherwise the
// ducks wait hidden for their ClearMove.
eng::GameObject* BuildDuckParade(eng::Transform* parent, eng::Vector3 pos, float scale, bool running, int count = 4);

// The spotlight gantry of the boss backdrop (four swaying lights, blinking
// beacons) under `parent`.
eng::GameObject* BuildSpotlights(eng::Transform* parent);

// A bus idling at `pos`, facing along z.
eng::GameObject* BuildIdlingBus(eng::Transform* parent, eng::Vector3 pos, eng::Color body);

// The spray templates (water variants and foam) and their list manager under
// `parent`; also the template of the burst that greets a cleared object.
game::WasherEffectListManager* BuildWasherEffects(eng::Transform* parent);

// The water spray a crusher throws with every hit: a copy of water spray
// `variant` from the list (when the scene has one), under the crusher's crush
// effect, its particles scaled by `size`. Made when the crusher is placed, so
// the water takes the colour of the level's loop.
void AttachCrusherSpray(eng::Transform* crushEffect, int variant, float size);

// What of a dressed object must exist before its body: the turntable a boss
// piece stands on. Answers the transform the body goes under (the object's
// root when it has no turntable).
eng::Transform* BuildTurntable(const ObjectLayout& layout, eng::Transform* root);

// The rest of the dressing of a built object (its body under `turntable`): the
// dirt object, the disc, the figures, the foam cap, the parade (under `stage`,
// the stage's root) and the events that start them. Nothing for an undressed one.
void DressObject(const ObjectLayout& layout, game::CrushObject* object, eng::Transform* turntable,
                 eng::Transform* stage);

}  // namespace content::level
