#include "engine/ui/UIService.h"

#include "engine/scene/World.h"
#include "engine/ui/UIMask.h"
#include "engine/ui/UIWidget.h"

namespace eng {

void InstallUI(World& world) {
    // Early in the render phase, ahead of the cameras.
    world.AddSystem(FramePhase::Render, [] {
        UIWidget::CommitAll();
        UIMask::ApplyAll();
    }, -1000);
}

}  // namespace eng
