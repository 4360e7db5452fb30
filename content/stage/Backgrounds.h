// The stage backdrops: the ground around and under the belt, the sky colour and
// a few props, one look per background. A backdrop is built around its root's
// origin, which the stage puts on the belt's centre line under the crusher:
// the ground lies at y = -1 (below the belt and its legs), props up to z = 40
// keep clear of a corridor 1.7 units either side of the belt's centre line,
// and the view's far end (z 40 to 80) gets the big shapes (hills, the moon, a
// volcano).
//
// Also the shop's background picture template (BackGroundObj).
#pragma once

#include "content/stage/CatalogueData.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace content::stage {

// Gives the main camera the backdrop's sky colour while the backdrop is shown.
class BackdropSky : public eng::Behaviour {
public:
    eng::Color sky = eng::Color::White();

protected:
    void OnEnable() override;
};

// Every backdrop has ducks parading under the belt by the crusher; a boss
// backdrop also has the gantry of swaying spotlights.
eng::GameObject* BuildBackdrop(const BackdropLayout& backdrop, eng::Transform* parent, bool boss = false);

// The shop's background picture: a preview and an icon sprite, one shown.
eng::GameObject* BuildBackGroundObj(eng::Transform* parent);

}  // namespace content::stage
