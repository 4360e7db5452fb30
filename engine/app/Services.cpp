#include "engine/app/Application.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UIService.h"

namespace eng {

void InstallEngineServices(World& world) {
    // Each engine module adds its service here as it lands (tweens, physics, ...).
    InstallInput(world);
    InstallPhysics(world);
    InstallUI(world);
}

}  // namespace eng
