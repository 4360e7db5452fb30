// The content scene comes up behind the immediate fade, the state machine enters
// TITLE, and the layer stack and state switches behave as the screens rely on.
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/scene/Colored.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/carwash/MetaGameScene.h"
#include "game/core/StateBaseClass.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/Scene_MainGame.h"
#include "game/minigame/MiniGameScene.h"
#include "game/rewards/SkinSelectScene.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"
#include "support/Headless.h"

using namespace game;
using eng::GameObject;

namespace {

// A tinted quad stand-in that remembers every colour it was given.
class Tint : public eng::Component, public eng::Colored {
public:
    eng::Color GetColor() const override { return color; }
    // Keeps the alpha of each colour set, so a test can follow the whole course of a fade and not
    // just its end.
    void SetColor(const eng::Color& c) override {
        color = c;
        history.push_back(c.a);
    }
    eng::Color color;
    std::vector<float> history;
};

// Puts the screen component on an outer object and its content under a child root. Switching the
// root off hides the content while the component's own object stays active.
template <class Screen>
Screen* AddScreen(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name, parent->transform());
    // Built in place: GCC 12 warns falsely about `std::string(name) + "Root"` here.
    std::string rootName = name;
    rootName += "Root";
    GameObject* root = GameObject::Create(rootName, go->transform());
    auto* s = go->AddComponent<Screen>();
    s->rootObj = root;
    return s;
}

class SceneFlowTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Registered before a frame runs, because the first frame already builds the main game
        // content.
        eng::Templates::Register("Scene_MainGame", [](eng::Transform* parent) {
            GameObject* root = GameObject::Create("Scene_MainGame", parent);
            root->AddComponent<Scene_MainGame>();
            AddScreen<MainScene>(root, "MainScene");
            AddScreen<SkinSelectScene>(root, "SkinSelectScene");
            AddScreen<MiniGameScene>(root, "MiniGameScene");
            AddScreen<MetaGameScene>(root, "MetaGameScene");
            GameObject::Create("GameManager", root->transform())->AddComponent<GameManager>();
            return root;
        });
        // The managers and the fade quad are linked inside the batch, so the references are in
        // place when it ends.
        world().BeginAwakeBatch();
        GameObject* smGo = GameObject::Create("SceneManager");
        sm = smGo->AddComponent<SceneManager>();
        GameObject* lmGo = GameObject::Create("LoadingManager", smGo->transform());
        lm = lmGo->AddComponent<LoadingManager>();
        GameObject* fade = GameObject::Create("Fade", lmGo->transform());
        tint = fade->AddComponent<Tint>();
        // The loading manager colours the quad through this reference, while the fixture keeps its
        // own pointer to read the history.
        lm->mFade = tint;
        sm->mLoadingManager = lm;
        world().EndAwakeBatch();
    }

    SceneManager* sm = nullptr;
    LoadingManager* lm = nullptr;
    Tint* tint = nullptr;
};

TEST_F(SceneFlowTest, BootsToTitleBehindTheImmediateFade) {
    // Saved before the first frame so that booting into TITLE can carry the 500 over to the
    // previous points checked below.
    GameSaveData::SetHavePoint(500, false);
    Frames(1);
    // The first frame builds the content at once and lifts the pause.
    ASSERT_TRUE(sm->mSceneObject[SceneManager::MAIN_GAME]);
    EXPECT_EQ(StateBaseClass::mPauseFlg, StateBaseClass::NONE);
    EXPECT_EQ(lm->mFadeType, LoadingManager::IN);
    EXPECT_TRUE(lm->mFadeFlg);
    EXPECT_FLOAT_EQ(tint->color.a, 0);
    EXPECT_TRUE(tint->gameObject()->activeSelf());

    // 0.1 s of real time later the ramp runs; one frame after that it is over.
    int frames = 0;
    // The limit of 30 frames keeps a fade that does not end from hanging the test.
    while (lm->mFadeFlg && frames < 30) {
        Frames(1);
        frames++;
    }
    // At 60 frames a second, 0.1 s is six frames and the ramp's frame makes seven. The upper bound
    // leaves two frames of slack.
    EXPECT_GE(frames, 7);
    EXPECT_LE(frames, 9);
    EXPECT_EQ(lm->mFadeType, LoadingManager::NONE);
    EXPECT_FALSE(tint->gameObject()->activeSelf());
    // The immediate fade stays clear throughout: not one colour it set had any alpha.
    for (float a : tint->history) EXPECT_FLOAT_EQ(a, 0);

    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->CurrentState(), GameManager::TITLE);
    EXPECT_EQ(GameSaveData::GetPrevHavePoint(), 500);
    EXPECT_TRUE(MainScene::Instance()->rootObj->activeSelf());
    EXPECT_FALSE(SkinSelectScene::Instance()->rootObj->activeSelf());
    // Only the content scene's own layer is left.
    ASSERT_EQ(sm->mLayerCloseList.size(), 1u);
}

TEST_F(SceneFlowTest, StateSwitchesCallTheirScreens) {
    // Twenty frames outlast the boot fade, which takes nine at most, so the content and its state
    // machine are up.
    Frames(20);
    GameManager* gm = GameManager::Instance();
    MainScene* main = MainScene::Instance();
    SkinSelectScene* shop = SkinSelectScene::Instance();
    ASSERT_TRUE(gm && main && shop);
    // Booting has already entered TITLE, so the counts are compared with this start value and not
    // with zero.
    const int inits = main->initCount;

    gm->SetState(GameManager::TITLE);
    gm->SetState(GameManager::TITLE);
    // Setting the state it is already in is not skipped: two calls give two more inits. The hide
    // count is held to the same number, so it must also have matched the init count after boot.
    EXPECT_EQ(main->initCount, inits + 2);
    EXPECT_EQ(main->hideCount, inits + 2);

    gm->SetState(GameManager::SKIN_SELECT);
    EXPECT_FALSE(main->rootObj->activeSelf());
    EXPECT_TRUE(shop->rootObj->activeSelf());
    gm->SetState(GameManager::TITLE);
    EXPECT_EQ(gm->PrevState(), GameManager::SKIN_SELECT);
    EXPECT_FALSE(shop->rootObj->activeSelf());
    EXPECT_TRUE(main->rootObj->activeSelf());

    gm->SetState(GameManager::MINIGAME);
    EXPECT_TRUE(MiniGameScene::Instance()->rootObj->activeSelf());
    gm->SetState(GameManager::METAGAME);
    EXPECT_TRUE(MetaGameScene::Instance()->rootObj->activeSelf());
    // TITLE leaves the mini-game and car-wash screens to their own buttons.
    gm->SetState(GameManager::TITLE);
    EXPECT_TRUE(MetaGameScene::Instance()->rootObj->activeSelf());

    // START, MAIN and RESULT must leave the main screen's hide count alone, so it is taken just
    // before them.
    const int hides = main->hideCount;
    for (auto s : {GameManager::START, GameManager::MAIN, GameManager::RESULT}) gm->SetState(s);
    EXPECT_EQ(main->hideCount, hides);
    EXPECT_EQ(gm->CurrentState(), GameManager::RESULT);
    EXPECT_EQ(gm->PrevState(), GameManager::MAIN);
}

TEST_F(SceneFlowTest, AFadeWithLoadingRunsTheWholeMachine) {
    Frames(20);
    ASSERT_FALSE(lm->mFadeFlg);
    // An existing content object: no loading wait.
    sm->NextScene(SceneManager::MAIN_GAME, LoadingManager::OUT, false, 0);
    EXPECT_EQ(lm->LOADING_TIME, 0);
    // The request just arms the fade and sets the pause; the phases advance as frames run.
    EXPECT_EQ(lm->mFadeType, LoadingManager::OUT_INIT);
    EXPECT_TRUE(StateBaseClass::CheckPauseFlg(StateBaseClass::GAME));
    // Ignored while a fade runs.
    sm->NextScene(SceneManager::SKIN_SELECT, LoadingManager::OUT, false, 0);
    // The second request asked for SKIN_SELECT, yet the target is still the one from the first.
    EXPECT_EQ(sm->mNextScene, SceneManager::MAIN_GAME);

    std::vector<LoadingManager::FADE_TYPE> seen;
    for (int i = 0; i < 120 && lm->mFadeFlg; ++i) {
        // Notes a phase when it differs from the last one noted. The sample is taken before the
        // frame runs, so OUT_INIT is caught too.
        if (seen.empty() || seen.back() != lm->mFadeType) seen.push_back(lm->mFadeType);
        Frames(1);
    }
    const std::vector<LoadingManager::FADE_TYPE> expected{LoadingManager::OUT_INIT, LoadingManager::OUT,
                                                         LoadingManager::IN_INIT, LoadingManager::IN};
    EXPECT_EQ(seen, expected);
    // The pause set by the request is lifted again by the end of the fade.
    EXPECT_EQ(StateBaseClass::mPauseFlg, StateBaseClass::NONE);
    // The main game's content was destroyed and built anew.
    EXPECT_TRUE(sm->mSceneObject[SceneManager::MAIN_GAME]);
    EXPECT_FLOAT_EQ(tint->color.a, 0);
    // The boot fade adds only zeros to the history, so a peak of 1 shows that this fade reached
    // full cover.
    float peak = 0;
    for (float a : tint->history) peak = std::max(peak, a);
    EXPECT_FLOAT_EQ(peak, 1);
}

TEST_F(SceneFlowTest, LayerStackFindsItsOwnCallbackAndTheBackKeyCallsTheTop) {
    Frames(20);
    // A layer that records how it was closed. Its callback has to report back through
    // CloseComplete, as that is what takes the layer off the stack.
    struct Dialog : eng::Behaviour {
        int calls = 0;
        SceneManager::LayerCloseType last = SceneManager::NORMAL;
        void Close(SceneManager::LayerCloseType t) {
            calls++;
            last = t;
            SceneManager::Instance()->CloseComplete();
        }
    };
    auto* d = GameObject::Create("Dialog")->AddComponent<Dialog>();
    // Measured before the dialog's layer is added, so the later checks show that exactly this
    // layer went.
    const size_t base = sm->mLayerCloseList.size();
    sm->AddNowLayerCloseCallBack(SceneManager::LayerClose(d, &Dialog::Close));
    // The right side is a newly made callback, so equality rests on the same object and method,
    // not on being the same instance. That lets a screen find out whether its own layer is on top.
    EXPECT_TRUE(sm->GetNowLayerCloseCallBack() == SceneManager::LayerClose(d, &Dialog::Close));
    eng::InputScript::TapKey(eng::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(d->calls, 1);
    // The callback is told what closed it: the Escape key arrives as BACK_KEY, not the NORMAL that
    // the field starts with.
    EXPECT_EQ(d->last, SceneManager::BACK_KEY);
    EXPECT_EQ(sm->mLayerCloseList.size(), base);
    // Only the content scene's do-nothing layer: nothing happens, nothing pops.
    Frames(1);
    eng::InputScript::TapKey(eng::KeyCode::Escape);
    Frames(2);
    // The dialog object still exists, but its layer has been popped, so a second Escape no longer
    // reaches it.
    EXPECT_EQ(d->calls, 1);
    EXPECT_EQ(sm->mLayerCloseList.size(), base);
}

}  // namespace
