#include "content/GameContent.h"

#include "content/flow/FlowScenes.h"

namespace content {

void RegisterGameContent() { RegisterFlowScenes(); }

}  // namespace content
