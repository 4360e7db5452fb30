// The crusher models: one template per catalogue entry, built from its data.
//
// Every crusher is laid out the same way, so the stage can hang any of them
// from its anchor:
//   - the root (CrusherScript) sits on the belt's top surface, right under the
//     stroke; its local (0, 0, 0) is the point of impact;
//   - its child "Strike" is the striking part (CrusherScript.obj), tagged
//     "Crusher", with a kinematic body and a trigger box around the part that
//     hits; at rest the box's bottom is at least 1.8 units above the belt, at
//     the bottom of a stroke at most 0.25;
//   - its child "CrushEffect" is the burst played on every hit, at the point
//     of impact.
#pragma once

#include "content/stage/CatalogueData.h"
#include "engine/scene/GameObject.h"

namespace content::stage {

eng::GameObject* BuildCrusher(const CrusherEntry& entry, eng::Transform* parent);

}  // namespace content::stage
