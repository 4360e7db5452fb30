#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/tween/Tween.h"
#include "engine/ui/DebugDraw.h"
#include "engine/ui/UIService.h"

namespace eng {

void InstallEngineServices(World& world) {
    // Each engine module adds its service here as it lands.
    InstallInput(world);
    InstallPhysics(world);
    InstallTweens(world);
    InstallUI(world);
    InstallDebugDraw(world);
    AudioSystem::Install(world);
    world.AddService(std::make_unique<PublisherSdk>(world));
}

}  // namespace eng
