#include "content/GameContent.h"

#include "content/flow/FlowScenes.h"
#include "content/showcase/Showcase.h"

namespace content {

void RegisterGameContent() {
    RegisterFlowScenes();
    RegisterShowcase();
}

}  // namespace content
