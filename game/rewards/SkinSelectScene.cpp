#include "game/rewards/SkinSelectScene.h"

#include "engine/time/Time.h"

namespace game {

// Every screen starts hidden; only the game state shows it.
void SkinSelectScene::Awake() {
    if (rootObj) rootObj->SetActive(false);
}

void SkinSelectScene::Show() {
    showCount++;
    Init();
    if (rootObj) rootObj->SetActive(true);
}

void SkinSelectScene::Hide() {
    hideCount++;
    if (rootObj) rootObj->SetActive(false);
}

void SkinSelectScene::Init() {
    initCount++;

}

}  // namespace game
