#include "content/GameContent.h"

#include "content/showcase/Showcase.h"
#include "engine/scene/World.h"

namespace content {

void RegisterGameContent() {
    // The boot scene; the game flow fills it in.
    eng::Scenes::Register(kBootScene, [] { eng::GameObject::Create("Veltrano"); });
    RegisterShowcase();
}

}  // namespace content
