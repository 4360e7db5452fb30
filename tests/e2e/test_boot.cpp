// The real game content, headless: from the boot scene to the title.
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "engine/scene/World.h"
#include "game/core/StateBaseClass.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/Veltrano.h"
#include "game/stage/MainScene.h"
#include "support/Headless.h"

using namespace game;

class BootTest : public testing_support::HeadlessTest {};

TEST_F(BootTest, BootSceneHandsOverToTheGameSceneWhichEntersTitle) {
    content::RegisterGameContent();
    ASSERT_TRUE(app->Boot(content::kBootScene));
    EXPECT_NE(Veltrano::Instance(), nullptr);

    const bool atTitle = app->RunUntil(
        [] {
            // The state machine enters TITLE before its first frame, which
            // initialises the main screen.
            MainScene* main = eng::FindObjectOfType<MainScene>();
            return main && main->initCount > 0;
        },
        120);
    ASSERT_TRUE(atTitle);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::TITLE);
    EXPECT_EQ(world().CurrentSceneName(), "Scene_Game");
    SceneManager* sm = SceneManager::Instance();
    ASSERT_NE(sm, nullptr);
    EXPECT_TRUE(sm->mSceneObject[SceneManager::MAIN_GAME]);
    EXPECT_EQ(StateBaseClass::mPauseFlg, StateBaseClass::NONE);
    EXPECT_TRUE(MainScene::Instance()->rootObj->activeInHierarchy());
    // The fade finishes shortly after.
    Frames(12);
    EXPECT_FALSE(sm->GetFadeFlg());
}
