#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/tween/Tween.h"

namespace eng {

void InstallEngineServices(World& world) {
    // Each engine module adds its service here as it lands (tweens, physics, ...).
    InstallTweens(world);
    AudioSystem::Install(world);
}

}  // namespace eng
