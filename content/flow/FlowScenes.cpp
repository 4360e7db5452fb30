#include "content/flow/FlowScenes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/carwash/MetaGameScene.h"
#include "game/flow/AdManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/Scene_MainGame.h"
#include "game/flow/TitleScene.h"
#include "game/flow/Veltrano.h"
#include "game/minigame/MiniGameScene.h"
#include "game/rewards/SkinSelectScene.h"
#include "game/stage/MainScene.h"

namespace content {

using eng::GameObject;
using eng::Transform;

namespace {

// Scene data wakes up only once it is fully built and wired.
struct Batch {
    Batch() { eng::World::Current()->BeginAwakeBatch(); }
    ~Batch() { eng::World::Current()->EndAwakeBatch(); }
};

template <class Screen>
Screen* MakeScreen(Transform* parent, const char* name) {
    GameObject* go = GameObject::Create(name, parent);
    auto* screen = go->AddComponent<Screen>();
    screen->rootObj = GameObject::Create(std::string(name) + "Root", go->transform());
    return screen;
}

void BuildLoadingScene() {
    Batch batch;
    GameObject* go = GameObject::Create("Veltrano");
    go->AddComponent<game::Veltrano>();
}

void BuildGameScene() {
    Batch batch;
    GameObject* smGo = GameObject::Create("SceneManager");
    auto* sm = smGo->AddComponent<game::SceneManager>();
    sm->START_SCENE = game::SceneManager::MAIN_GAME;

    GameObject* fadeCanvas = GameObject::Create("FadeCanvas");
    sm->mFadeCanvas = fadeCanvas;
    GameObject* lmGo = GameObject::Create("LoadingManager", fadeCanvas->transform());
    auto* lm = lmGo->AddComponent<game::LoadingManager>();
    lm->FADE_TIME = 0.3f;
    sm->mLoadingManager = lm;
    lm->mLoading = GameObject::Create("LoadingIndicator", lmGo->transform());
    lm->mLoading->SetActive(false);

    GameObject::Create("AdManager")->AddComponent<game::AdManager>();
}

GameObject* BuildMainGame(Transform* parent) {
    GameObject* root = GameObject::Create("Scene_MainGame", parent);
    root->AddComponent<game::Scene_MainGame>();
    GameObject::Create("GameManager", root->transform())->AddComponent<game::GameManager>();

    auto* main = MakeScreen<game::MainScene>(root->transform(), "MainScene");
    GameObject* titleGo = GameObject::Create("TitleScene", main->rootObj->transform());
    auto* title = titleGo->AddComponent<game::TitleScene>();
    title->rootObj = GameObject::Create("TitleRoot", titleGo->transform());
    GameObject* profilePanel = GameObject::Create("ProfilePanel", titleGo->transform());
    title->profileObj = GameObject::Create("Profile", profilePanel->transform())->AddComponent<game::ProfileScript>();

    MakeScreen<game::SkinSelectScene>(root->transform(), "SkinSelectScene");
    MakeScreen<game::MiniGameScene>(root->transform(), "MiniGameScene");
    MakeScreen<game::MetaGameScene>(root->transform(), "MetaGameScene");
    return root;
}

}  // namespace

void RegisterFlowScenes() {
    eng::Scenes::Register("Scene_Loading", BuildLoadingScene);
    eng::Scenes::Register("Scene_Game", BuildGameScene);
    eng::Templates::Register("Scene_MainGame", BuildMainGame);
}

}  // namespace content
