// The game's own scene switching inside "Scene_Game": the content scene is a
// template instantiated once behind a fade, and a stack of layer-close callbacks
// lets the back key close whatever is in front (dialogs push their own).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/Delegate.h"
#include "game/core/SingletonCustom.h"

namespace game {

class LoadingManager;

class SceneManager : public SingletonCustom<SceneManager> {
public:
    enum SceneType { TITLE = 0, CONNECT = 1, MAIN_GAME = 2, SKIN_SELECT = 3, MAX = 4 };
    enum LayerCloseType { NORMAL = 0, CHANGE_SCENE = 1, BACK_KEY = 2 };
    using LayerClose = Action<LayerCloseType>;

    static const char* LayerCloseTypeName(LayerCloseType type);

    // Scene data
    eng::Ref<LoadingManager> mLoadingManager;
    eng::Ref<eng::GameObject> mFadeCanvas;
    SceneType START_SCENE = MAIN_GAME;
    std::array<std::string, MAX> LOAD_SCENE_NAME{"Scene_Title", "Scene_Connect", "Scene_MainGame",
                                                 "Scene_SkinSelect"};

    SceneType mPrevScene = MAIN_GAME;
    SceneType mNowScene = MAIN_GAME;
    SceneType mNextScene = MAIN_GAME;
    SceneType mBeforLastScene = MAIN_GAME;
    std::array<eng::Ref<eng::GameObject>, MAX> mSceneObject{};
    // Which templates have been looked up; a template is a builder by name here,
    // so "loading" one is checking that it is registered.
    std::array<bool, MAX> mSceneObjectPref{};
    std::vector<LayerClose> mLayerCloseList;

    void NextScene(SceneType scene, int fadeType, bool NonLoadingScene, float loadingDelay);
    void LoadScene(SceneType scene);
    void DestroyScene(SceneType scene);

    void AddNowLayerCloseCallBack(LayerClose callBack);
    LayerClose GetNowLayerCloseCallBack() const;
    void CloseComplete();

    bool GetFadeFlg() const;
    void HideLoadingText();

    SceneType GetNowScene() const { return mNowScene; }
    SceneType GetPrevScene() const { return mPrevScene; }
    SceneType GetNextScene() const { return mNextScene; }
    SceneType GetBeforePrevScene() const { return mBeforLastScene; }
    bool CheckNowScene(SceneType s) const { return mNowScene == s; }
    bool CheckPrevScene(SceneType s) const { return mPrevScene == s; }
    bool CheckNextScene(SceneType s) const { return mNextScene == s; }
    bool CheckBeforePrevScene(SceneType s) const { return mBeforLastScene == s; }

    // The back key: plays the button sound and hands BACK_KEY to the top layer.
    void PressBackKey();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
