#include "engine/app/Application.h"

namespace eng {

void InstallEngineServices(World& /*world*/) {
    // Each engine module adds its service here as it lands (tweens, physics, ...).
}

}  // namespace eng
