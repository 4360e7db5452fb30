// The catalogue managers of the content scene and the templates they make.
//
//   RegisterCatalogueTemplates()   "Crusher_0" .. "Crusher_<n-1>", "BackGround_0" ..,
//                                  "BackGround_Boss_0" .. and "BackGroundObj"
//   BuildCatalogues(parent)        CrusherListManager, BGListManager and
//                                  CutomCharacterList, filled from the data
#pragma once

#include "engine/scene/Transform.h"

namespace content::stage {

// Registers every crusher and backdrop template by name, from the loaded data.
// Safe to call more than once; false (logged) when the data is faulty.
bool RegisterCatalogueTemplates();

// Places the three catalogue managers under `parent`. With faulty data (which
// the game refuses at start) the managers are placed empty.
void BuildCatalogues(eng::Transform* parent);

}  // namespace content::stage
