/*
 * Switches content scenes behind the fade and keeps the stack of layer callbacks for the back key.
 * NextScene only records the target and starts the fade; LoadingManager then calls DestroyScene
 * once the screen is dark and LoadScene as the fade-in starts, and mNowScene changes there.
 * MAIN_GAME is destroyed on leaving and built again, while the other scenes are hidden and reused.
 * Whoever pushes a layer has to take it off through CloseComplete, unless a scene load empties the
 * stack first.
 */
#include "game/flow/SceneManager.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/scene/World.h"
#include "game/core/AudioManager.h"
#include "game/core/StateBaseClass.h"
#include "game/debug/DebugManager.h"
#include "game/flow/LoadingManager.h"
#include "game/ui/DM.h"

namespace game {

using eng::GameObject;

const char* SceneManager::LayerCloseTypeName(LayerCloseType type) {
    switch (type) {
        case NORMAL: return "NORMAL";
        case CHANGE_SCENE: return "CHANGE_SCENE";
        case BACK_KEY: return "BACK_KEY";
    }
    return "?";
}

void SceneManager::Start() {
    if (mFadeCanvas) mFadeCanvas->SetActive(true);
    if (mLoadingManager) mLoadingManager->gameObject()->SetActive(true);
    mSceneObject = {};
    mSceneObjectPref = {};
    mPrevScene = mNowScene = mNextScene = mBeforLastScene = START_SCENE;
    // IN_IMMEDIATE skips the fade-out, so no scene is destroyed, and the first one is loaded with
    // the quad already clear.
    NextScene(START_SCENE, LoadingManager::IN_IMMEDIATE, false, 0);
    // A phone has no gyroscope or compass use here and none is opened.
    eng::Application::SetVSyncCount(0);
    eng::Application::SetTargetFrameRate(60);
    // The game's log lines are for development: a normal run keeps them quiet,
    // --debug keeps them on.
    if (!DebugManager::IsDebug()) eng::Log::SetEnabled(false);
}

void SceneManager::NextScene(SceneType scene, int fadeType, bool NonLoadingScene, float loadingDelay) {
    // A request made during a running fade is dropped, not queued, so mNextScene can't change
    // between the fade-out and the load.
    if (!mLoadingManager || mLoadingManager->mFadeFlg) return;
    if (scene < 0 || scene >= MAX) return;
    mNextScene = scene;
    // Only a scene that has to be built gets the 0.5 s wait on the dark screen. One still held in
    // mSceneObject, or a NonLoadingScene request, gets 0.
    const float loadingTime = (NonLoadingScene || mSceneObject[scene]) ? 0.0f : 0.5f;
    mLoadingManager->STATE_FADE(static_cast<LoadingManager::FADE_TYPE>(fadeType), true, loadingTime, loadingDelay);
    // Stays in force until FadeInStart sets NONE after the load.
    StateBaseClass::SetPauseFlg(StateBaseClass::GAME);
}

void SceneManager::LoadScene(SceneType scene) {
    if (scene == MAX) scene = mNextScene;
    if (scene < 0 || scene >= MAX) return;

    // The message box goes without a word: no layer popped, no callback run.
    if (DM* dm = eng::FindObjectOfType<DM>()) dm->DialogClose(CHANGE_SCENE);
    // Has to come before the new scene is switched on: Scene_MainGame pushes its layer from
    // OnEnable, and a later clear would throw that away.
    mLayerCloseList.clear();
    if (AudioManager* audio = AudioManager::Instance()) audio->SeStop(AudioManager::SE_INDEX::MAX_NUM);
    CancelInvoke();
    // Also before the new scene exists, or tweens started in an Awake, such as the option button's
    // pulse, would be killed at birth.
    eng::Tween::KillAll();

    // Shifted oldest first, or a value would be lost: with TITLE previous and CONNECT current, a
    // load leaves TITLE as before-last and CONNECT as previous.
    mBeforLastScene = mPrevScene;
    mPrevScene = mNowScene;

    if (GameObject* existing = mSceneObject[scene].Get()) {
        existing->SetActive(true);
    } else {
        const std::string& name = LOAD_SCENE_NAME[scene];
        if (!mSceneObjectPref[scene]) mSceneObjectPref[scene] = eng::Templates::Exists(name);
        if (!mSceneObjectPref[scene]) {
            eng::Log::Error("scene template missing: " + name);
        } else if (GameObject* go = eng::Templates::Instantiate(name, transform())) {
            go->transform()->SetPosition(transform()->Position());
            go->transform()->SetRotation(eng::Quaternion(1, 0, 0, 0));
            mSceneObject[scene] = go;
            // Only the main game keeps its template around between visits.
            if (mNowScene != MAIN_GAME) mSceneObjectPref[scene] = false;
        }
    }
    mNowScene = mNextScene;
}

// Works on mNowScene whatever is passed; that is still the scene being left, since LoadScene runs
// later.
void SceneManager::DestroyScene(SceneType /*scene*/) {
    GameObject* go = mSceneObject[mNowScene].Get();
    if (!go) return;
    if (mNowScene == MAIN_GAME) {
        eng::Destroy(go);
        mSceneObject[mNowScene].Reset();
    } else {
        // The reference is kept, so LoadScene finds the hidden scene and only has to switch it on.
        go->SetActive(false);
    }
}

void SceneManager::AddNowLayerCloseCallBack(LayerClose callBack) { mLayerCloseList.push_back(std::move(callBack)); }

SceneManager::LayerClose SceneManager::GetNowLayerCloseCallBack() const {
    // An empty stack gives an unbound callback, so LoadingManager::IsActive can compare without a
    // check of its own.
    return mLayerCloseList.empty() ? LayerClose{} : mLayerCloseList.back();
}

// Pops whatever is on top, so a caller must know that the top layer is its own.
void SceneManager::CloseComplete() {
    if (!mLayerCloseList.empty()) mLayerCloseList.pop_back();
}

bool SceneManager::GetFadeFlg() const { return mLoadingManager && mLoadingManager->GetFadeFlg(); }

void SceneManager::HideLoadingText() {
    if (mLoadingManager) mLoadingManager->HideLoadingText();
}

void SceneManager::PressBackKey() {
    // With no layer open the key makes no sound either.
    if (mLayerCloseList.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
    // A copy: the callback usually pops itself.
    const LayerClose top = mLayerCloseList.back();
    top(BACK_KEY);
}

void SceneManager::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) PressBackKey();
}

}  // namespace game
