#include "game/carwash/MetaGameScene.h"

#include "engine/time/Time.h"

namespace game {

// Every screen starts hidden; only the game state shows it.
void MetaGameScene::Awake() {
    if (rootObj) rootObj->SetActive(false);
}

void MetaGameScene::Show() {
    showCount++;
    if (rootObj) rootObj->SetActive(true);
    Init();
}

void MetaGameScene::Hide() {
    hideCount++;
    if (rootObj) rootObj->SetActive(false);
}

void MetaGameScene::Init() {
    initCount++;

}

}  // namespace game
