#include "game/minigame/MiniGameScene.h"

#include "engine/time/Time.h"

namespace game {

// Every screen starts hidden; only the game state shows it.
void MiniGameScene::Awake() {
    if (rootObj) rootObj->SetActive(false);
}

void MiniGameScene::Show() {
    showCount++;
    if (rootObj) rootObj->SetActive(true);
    Init();
}

void MiniGameScene::Hide() {
    hideCount++;
    if (rootObj) rootObj->SetActive(false);
}

void MiniGameScene::Init() {
    initCount++;

}

}  // namespace game
