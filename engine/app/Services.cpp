#include "engine/app/Application.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

void InstallEngineServices(World& world) {
    // Each engine module adds its service here as it lands (tweens, physics, ...).
    InstallPhysics(world);
}

}  // namespace eng
