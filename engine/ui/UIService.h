// The interface's frame step: before anything is drawn, every changed widget
// rebuilds its mesh and the masks set their clip rectangles.
#pragma once

namespace eng {

class World;

void InstallUI(World& world);

}  // namespace eng
