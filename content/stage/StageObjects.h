// The crushable objects, built from primitives: wood and cardboard (NORMAL),
// metal (METAL) and glass (GLASS), in bright colours, each with its trigger
// volume, a body whose pivot sits on the belt (so flattening squashes it onto
// the belt) and a set of hidden pieces that fly apart when it breaks.
#pragma once

#include "content/stage/StageDataFile.h"
#include "engine/scene/Transform.h"
#include "game/stage/CrushObject.h"

namespace content::level {

// The layer of the pieces: they land on the belt and roll off it, but pass
// through each other (a pile of them would only cost physics time).
inline constexpr int kDebrisLayer = 8;

// Vertical scale of the body after each hit for an object of 1 to 3 steps
// (index = HP left; entry 0 breaks it).
std::vector<float> CrushScalesFor(int steps);

// An object under `parent` (a prefab parent makes it a template) at local
// (x, 0, z) of the layout, dressed as the layout says (a parade goes under
// `parent`, the stage's root).
game::CrushObject* MakeCrushObject(const ObjectLayout& layout, eng::Transform* parent);

}  // namespace content::level
