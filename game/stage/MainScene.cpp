#include "game/stage/MainScene.h"

#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/flow/TitleScene.h"

namespace game {

// Every screen starts hidden; only the game state shows it.
void MainScene::Awake() {
    if (rootObj) rootObj->SetActive(false);
}

void MainScene::Show() {
    showCount++;
    Init();
}

void MainScene::Hide() {
    hideCount++;
    eng::Tween::Kill(gameObject());
    if (rootObj) rootObj->SetActive(false);
}

void MainScene::Init() {
    initCount++;
    if (rootObj) rootObj->SetActive(true);
    eng::Time::SetTimeScale(1.0f);
    // The title overlay; the level itself is prepared by the stage.
    if (TitleScene* title = eng::FindObjectOfType<TitleScene>()) title->Show();
}

}  // namespace game
