// The mini-game frame played headless through the real touch path, with the
// real settings store in a temporary folder: how a run starts, the continue
// button, the perfect clear, what the result pays and saves, the offer on the
// title and the rotation of the types, the interstitial gate and the debug keys.
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UICamera.h"
#include "game/debug/DebugManager.h"
#include "game/flow/AdManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/OptionDialog.h"
#include "game/flow/Veltrano.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/MiniGameCheckManager.h"
#include "game/minigame/MiniGameResultManager.h"
#include "game/minigame/MiniGameScene.h"
#include "game/save/GameSaveData.h"
#include "game/stage/CrushObject.h"
#include "game/stage/MainScene.h"
#include "game/stage/StageData.h"
#include "game/stage/StageManager.h"
#include "support/GameBoot.h"
#include "support/Headless.h"

using namespace game;
using eng::GameObject;

namespace {

// Takes the mini-game loop from the title and back: boot with a prepared save, enter a type, touch
// the field to start, end the run by score, Clear or the continue button, then check the result
// and the saved values. Boot fills the fixture's pointers from the singletons of the new
// application, so it comes before any other helper, and a second Boot replaces them. Press and
// Lift are separate so that a test can look at the state while the finger is still down. Stored
// reads the folder through a store of its own, which tells saved values from those merely in
// memory.
class MiniGameE2E : public testing_support::HeadlessTest {
protected:
    void TearDown() override {
        DebugManager::SetDebug(false);
        HeadlessTest::TearDown();
    }

    // A fresh application on the temp folder's store; `save` writes what the
    // player comes back with.
    void Boot(const std::function<void()>& save = {}) {
        testing_support::BootGameToTitle(app, dir.path(), save);
        // A fatal assertion inside the boot helper returns from that helper only, so it is looked
        // for here before the singletons are fetched.
        ASSERT_FALSE(HasFatalFailure());
        gm = GameManager::Instance();
        scene = MiniGameScene::Instance();
        offer = MiniGameCheckManager::Instance();
        result = MiniGameResultManager::Instance();
    }

    // Sixty frames make a second. The added half rounds to the nearest frame, so 0.4 s gives 24
    // even if the float product falls a hair short of it.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    void Press(eng::Vector2 interfacePoint) {
        const eng::Vector3 s = eng::UICamera::Find()->camera()->WorldToScreenPoint({interfacePoint.x, interfacePoint.y, 0});
        // Each press takes a new finger number, and Lift ends the latest one; a second Press
        // before Lift would leave the earlier finger down.
        eng::InputScript::BeginTouch(++finger, {s.x, s.y});
        Frames(1);
    }
    void Lift() {
        eng::InputScript::EndTouch(finger);
        Frames(1);
    }
    void TapAt(eng::Vector2 p) {
        Press(p);
        Lift();
    }
    // A tap on a button, and the moment its message takes to arrive.
    void Tap(const GameObject* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << button->name();
        const eng::Vector3 w = button->transform()->Position();
        TapAt({w.x, w.y});
        Seconds(0.4f);
    }
    // A spot of the field with no control on it.
    static constexpr eng::Vector2 kField{375, 760};

    // Straight into a type, the way the debug window goes.
    MiniGameBase* Enter(int type) {
        // The type is chosen before the state changes, because entering MINIGAME opens whichever
        // type is selected at that moment.
        GameSaveData::SetSelectMiniGame(type);
        gm->SetState(GameManager::MINIGAME);
        Frames(1);
        return scene->CurrentGame();
    }
    // The saved value as a fresh start would read it from the file.
    int Stored(const char* key, int fallback = 0) const {
        auto store = eng::SettingsStore::Open(dir.path());
        return store->GetInt(key, fallback);
    }

    testing_support::TempDir dir;
    GameManager* gm = nullptr;
    MiniGameScene* scene = nullptr;
    MiniGameCheckManager* offer = nullptr;
    MiniGameResultManager* result = nullptr;
    int finger = 200;
};

TEST_F(MiniGameE2E, ATouchOnTheOptionButtonDoesNotStartTheRunTheNextOneElsewhereDoes) {
    Boot();
    Enter(MiniGameScene::WINDOW_CLEANING);
    ASSERT_EQ(scene->CurrentState(), MiniGameScene::PLAY);
    EXPECT_TRUE(scene->startSprite->activeInHierarchy());
    GameObject* option = CommonUIManager::Instance()->optionButtonObj.Get();
    ASSERT_TRUE(option->activeInHierarchy());
    const eng::Vector3 o = option->transform()->Position();
    // The check comes while the finger is still down, since a run starts on the touch itself and
    // not on its release; the later press on the field shows the same.
    Press({o.x, o.y});
    EXPECT_FALSE(scene->IsStart());
    Lift();
    Seconds(1.0f);
    // The option dialog it opened goes away again with the back key.
    ASSERT_TRUE(CommonUIManager::Instance()->IsOpenOptionDialog());
    eng::InputScript::TapKey(eng::KeyCode::Escape);
    Seconds(1.0f);
    ASSERT_FALSE(CommonUIManager::Instance()->IsOpenOptionDialog());
    EXPECT_FALSE(scene->IsStart());

    Press(kField);
    EXPECT_TRUE(scene->IsStart());
    EXPECT_FALSE(scene->startSprite->activeInHierarchy());
    EXPECT_FALSE(option->activeInHierarchy());
    EXPECT_FALSE(CommonUIManager::Instance()->optionButtonObj->activeInHierarchy());
    Lift();
}

TEST_F(MiniGameE2E, ThreeAndTwoCopiesContinueAfterTheFourthAndClearPerfectOnTheFifth) {
    Boot();
    MiniGameBase* game = scene->miniGameObj[MiniGameScene::WINDOW_CLEANING].Get();
    // Set before Enter, which creates the objects from this list: {3, 2} gives three of kind 0
    // followed by two of kind 1, five in all.
    game->createObjectNum = {3, 2};
    Enter(MiniGameScene::WINDOW_CLEANING);
    ASSERT_EQ(game->objectList.size(), 5u);
    const int kinds[5] = {0, 0, 0, 1, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game->objectList[i]->kind, kinds[i]) << i;
    EXPECT_EQ(scene->allObjectNum, 5);
    // The threshold for the continue button: three scores stay below 4 and leave it hidden, the
    // fourth reaches it, and the fifth equals allObjectNum and ends the run.
    EXPECT_FLOAT_EQ(scene->continueObjectNum, 4.0f);
    TapAt(kField);
    ASSERT_TRUE(scene->IsStart());

    for (int i = 0; i < 3; ++i) game->AddScore();
    EXPECT_FALSE(scene->continueButton->activeInHierarchy());
    game->AddScore();
    EXPECT_TRUE(scene->continueButton->activeInHierarchy());
    EXPECT_EQ(scene->CurrentState(), MiniGameScene::PLAY);
    game->AddScore();
    EXPECT_EQ(scene->CurrentState(), MiniGameScene::RESULT);
    EXPECT_TRUE(scene->IsPerfect());
    EXPECT_FALSE(scene->continueButton->activeInHierarchy());
    EXPECT_TRUE(result->IsShow());
    // Whatever else comes to rest after the end is not counted.
    game->AddScore();
    EXPECT_EQ(game->score, 5);
}

TEST_F(MiniGameE2E, ContinueEndsTheRunNotPerfectAndPaysFiftyPerfectPaysAHundredEachSavedAtOnce) {
    Boot([] {
        GameSaveData::SetHighLevel(7, false);
        GameSaveData::SetPlayMiniGameLevel(6);  // no offer due: the title stays clear
        GameSaveData::SetHavePoint(500, true);
    });
    MiniGameBase* game = Enter(MiniGameScene::FLY_SWATTER);
    // GetScore gives the number of objects in the run, not the points made so far. Scoring one
    // fewer brings up the continue button without setting off the perfect clear.
    const int all = game->GetScore();
    TapAt(kField);
    for (int i = 0; i < all - 1; ++i) game->AddScore();
    ASSERT_TRUE(scene->continueButton->activeInHierarchy());
    Tap(scene->continueButton.Get());
    EXPECT_EQ(scene->CurrentState(), MiniGameScene::RESULT);
    EXPECT_FALSE(scene->IsPerfect());
    EXPECT_EQ(result->getPointNum, 50);
    EXPECT_TRUE(result->resultSprite->gameObject()->activeSelf());
    EXPECT_FALSE(result->perfectSprite->gameObject()->activeSelf());
    // Only the first confetti goes off.
    for (size_t i = 0; i < result->confettiEffectList.size(); ++i)
        EXPECT_EQ(result->confettiEffectList[i]->gameObject()->activeSelf(), i == 0) << i;
    // The pay, the level of this mini-game and the next type are in the file.
    EXPECT_EQ(Stored("HAVE_POINT"), 550);
    // The level stored is the player's high level, 7, in place of the 6 the save began with; the
    // next offer is counted from it.
    EXPECT_EQ(Stored("PLAY_MINIGAME_LEVEL"), 7);
    // The rotation wraps round to the first type.
    EXPECT_EQ(Stored("SELECT_MINIGAME"), MiniGameScene::LINT_ROLLER);
    EXPECT_EQ(Stored("PREV_HAVE_POINT"), 500);

    Seconds(3.5f);  // the coins have counted up
    Tap(result->nextButton.Get());
    EXPECT_EQ(gm->CurrentState(), GameManager::TITLE);
    EXPECT_FALSE(scene->rootObj->activeSelf());
    EXPECT_FALSE(result->IsShow());

    game = Enter(MiniGameScene::LINT_ROLLER);
    TapAt(kField);
    // Clear ends the run as perfect without a single score, so the pay is 100 and the balance goes
    // from 550 to 650.
    game->Clear();
    EXPECT_TRUE(scene->IsPerfect());
    EXPECT_EQ(result->getPointNum, 100);
    EXPECT_TRUE(result->perfectSprite->gameObject()->activeSelf());
    for (auto& c : result->confettiEffectList) EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_EQ(Stored("HAVE_POINT"), 650);
    EXPECT_EQ(Stored("SELECT_MINIGAME"), MiniGameScene::WINDOW_CLEANING);
}

TEST_F(MiniGameE2E, OpeningTheScreenAgainDestroysThePreviousRunsObjects) {
    Boot();
    MiniGameBase* game = Enter(MiniGameScene::LINT_ROLLER);
    // A copy, because the second opening refills objectList. These references do not keep their
    // objects alive: one whose object is destroyed tests false, which the loop below relies on.
    std::vector<eng::Ref<MiniGameObjectBase>> first = game->objectList;
    ASSERT_FALSE(first.empty());
    scene->BackToTitle();
    Frames(1);
    Enter(MiniGameScene::LINT_ROLLER);
    for (auto& o : first) EXPECT_FALSE(o) << "an object of the first run is still there";
    EXPECT_EQ(static_cast<int>(game->objectList.size()), game->GetScore());
    for (auto& o : game->objectList) EXPECT_TRUE(o);
}

TEST_F(MiniGameE2E, NoInterstitialAfterLevelsThreeAndTwenty) {
    struct Case {
        int level;
        bool shown;
    };
    for (const Case c : {Case{3, false}, Case{20, false}, Case{5, true}}) {
        SCOPED_TRACE(c.level);
        // Every pass boots on the same folder, so the save of the previous pass is still there and
        // both levels are written anew. Making them equal keeps the mini-game offer from being
        // due.
        Boot([&] {
            eng::Prefs::SetInt("PREF_HIGH_LEVEL", c.level);
            GameSaveData::SetPlayMiniGameLevel(c.level);
        });
        Veltrano::Instance()->ABcooldown = 0;
        AdManager* ads = AdManager::Instance();
        // The requests are compared as a difference, so one made before the run is not counted
        // against it.
        const int before = ads->interstitialRequests;
        MiniGameBase* game = Enter(MiniGameScene::WINDOW_CLEANING);
        TapAt(kField);
        game->Clear();
        EXPECT_EQ(result->thisStageLevel, c.level);
        EXPECT_EQ(ads->interstitialRequests - before, c.shown ? 1 : 0);
    }
}

TEST_F(MiniGameE2E, TheOfferComesEveryThirdLevelInTurnAndNoThanksPutsItOff) {
    // The offer is due once the high level is three past the level last played or turned down.
    // This save has no such level yet, and the count runs as if from 1: level 3 is too early, 4 is
    // due. Playing at 4 makes 7 the next, and refusing at 7 makes it 10, so 9 shows nothing.
    Boot([] { GameSaveData::SetHighLevel(3, false); });
    Frames(5);
    EXPECT_FALSE(offer->IsShow()) << "two levels cleared: too early";
    GameSaveData::SetHighLevel(4, false);
    // Setting TITLE again, although the game is already there, makes the title check the offer
    // against the new level.
    gm->SetState(GameManager::TITLE);
    Frames(2);
    ASSERT_TRUE(offer->IsShow());
    // The stage ignores touches while the offer is up.
    EXPECT_FALSE(MainScene::Instance()->IsCanPlayWaterEffect());
    Tap(offer->playButton.Get());
    ASSERT_EQ(gm->CurrentState(), GameManager::MINIGAME);
    EXPECT_FALSE(offer->IsShow());
    EXPECT_EQ(scene->CurrentGame(), scene->miniGameObj[MiniGameScene::LINT_ROLLER].Get());
    TapAt(kField);
    scene->CurrentGame()->Clear();
    EXPECT_EQ(GameSaveData::GetPlayMiniGameLevel(), 4);
    Seconds(3.5f);
    Tap(result->nextButton.Get());
    ASSERT_EQ(gm->CurrentState(), GameManager::TITLE);
    Frames(2);
    EXPECT_FALSE(offer->IsShow());

    // Three more levels: the next type, turned down with no thanks.
    GameSaveData::SetHighLevel(7, false);
    gm->SetState(GameManager::TITLE);
    Frames(2);
    ASSERT_TRUE(offer->IsShow());
    // The run just played moved the rotation on by one type. Refusing an offer stores the level
    // but leaves the type alone, as the end of this test checks.
    EXPECT_EQ(MiniGameScene::SelectedType(), MiniGameScene::WINDOW_CLEANING);
    EXPECT_FALSE(offer->noThanksButton->activeSelf());
    Seconds(2.0f);
    Tap(offer->noThanksButton.Get());
    EXPECT_FALSE(offer->IsShow());
    EXPECT_EQ(gm->CurrentState(), GameManager::TITLE);
    EXPECT_EQ(Stored("PLAY_MINIGAME_LEVEL"), 7);
    GameSaveData::SetHighLevel(9, false);
    gm->SetState(GameManager::TITLE);
    Frames(2);
    EXPECT_FALSE(offer->IsShow());
    GameSaveData::SetHighLevel(10, false);
    gm->SetState(GameManager::TITLE);
    Frames(2);
    EXPECT_TRUE(offer->IsShow());
    // The type turned down comes again.
    EXPECT_EQ(MiniGameScene::SelectedType(), MiniGameScene::WINDOW_CLEANING);
}

TEST_F(MiniGameE2E, AVisitToTheMiniGamesLeavesTheLevelBehindTheTitleAsItWasPrepared) {
    Boot([] { GameSaveData::SetHighLevel(4, false); });
    // As after a level's result: the draws stand, then the title prepares the level.
    gm->SetState(GameManager::RESULT);
    Frames(1);
    gm->SetState(GameManager::TITLE);
    Frames(2);
    ASSERT_TRUE(offer->IsShow());
    // Collects the turn of each stage object about the vertical axis, in list order. The two lists
    // are compared exactly, so an object added, removed, reordered or turned anew by the visit
    // fails the test.
    auto headings = [] {
        std::vector<float> out;
        for (auto& o : StageManager::Instance()->StageObj()->ObjectList()) out.push_back(o->transform()->EulerAngles().y);
        return out;
    };
    const std::vector<float> before = headings();
    Tap(offer->playButton.Get());
    TapAt(kField);
    scene->CurrentGame()->Clear();
    Seconds(3.5f);
    Tap(result->nextButton.Get());
    ASSERT_EQ(gm->CurrentState(), GameManager::TITLE);
    EXPECT_EQ(headings(), before);
}

TEST_F(MiniGameE2E, TheRAndCKeysWorkOnlyInADebugRun) {
    Boot();
    MiniGameBase* game = Enter(MiniGameScene::FLY_SWATTER);
    TapAt(kField);
    // Two switches guard these keys. This one alone lets the key press through, yet C does nothing
    // until SetDebug is on as well.
    eng::Input::SetDevelopmentKeysEnabled(true);
    eng::InputScript::TapKey(eng::KeyCode::C);
    Frames(2);
    EXPECT_EQ(scene->CurrentState(), MiniGameScene::PLAY) << "not a debug run";
    DebugManager::SetDebug(true);
    eng::InputScript::TapKey(eng::KeyCode::C);
    Frames(2);
    EXPECT_EQ(scene->CurrentState(), MiniGameScene::RESULT);
    EXPECT_TRUE(scene->IsPerfect());
    game = Enter(MiniGameScene::FLY_SWATTER);
    // No touch has started this second run, so R is shown to leave for the title even from the
    // waiting screen.
    eng::InputScript::TapKey(eng::KeyCode::R);
    Frames(2);
    EXPECT_EQ(gm->CurrentState(), GameManager::TITLE);
    EXPECT_FALSE(game->Shown());
    // TearDown resets the debug switch but not this one, so it is turned off here to keep it from
    // reaching later tests.
    eng::Input::SetDevelopmentKeysEnabled(false);
}

}  // namespace
