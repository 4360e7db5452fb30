#include "content/stage/TutorialHintEvents.h"

#include "engine/scene/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/save/GameSaveData.h"
#include "game/stage/ControllerManager.h"
#include "game/util/TutorialAnimation.h"

namespace content::level {

void TutorialHintEvents::Update() {
    game::TutorialAnimation* h = hint.Get();
    const game::GameManager* gm = game::GameManager::Instance();
    if (!h || !gm) return;
    if (gm->CurrentState() != game::GameManager::MAIN) {
        // Left without a tap (retry, the goal): it shows again next level.
        if (h->IsShown()) h->rootObj->SetActive(false);
        return;
    }
    if (!h->IsShown()) {
        if (!game::GameSaveData::IsPlayedTutorial()) h->Show();
        return;
    }
    // The first tap that starts a stroke has been made.
    const game::ControllerManager* controls = game::ControllerManager::Instance();
    if (controls && controls->CurrentState() != game::ControllerManager::IDLE) h->Hide();
}

}  // namespace content::level
