// The car-wash shop's ground: in through the title's car control, the joystick
// walks the character as a body the lot's walls and kerb stop, the camera
// follows, a dialog freezes it, and the home button leads back to the title.
#include "e2e/CarWashFixture.h"

#include "content/carwash/ShopDataFile.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UICamera.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaGameScene.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/OptionDialog.h"
#include "game/stage/MainScene.h"

using namespace game;
using testing_support::CarWashTest;

namespace {

std::string TextOf(const eng::Ref<eng::Component>& c) {
    auto* t = dynamic_cast<eng::Texted*>(c.Get());
    return t ? t->GetText() : "";
}

TEST_F(CarWashTest, TheCarControlOpensTheShopAndHomeLeadsBack) {
    Boot([] { eng::Prefs::SetInt("HAVE_META_POINT", 340); });
    EnterShop();
    EXPECT_TRUE(scene->rootObj->activeSelf());
    EXPECT_FALSE(MainScene::Instance()->rootObj->activeSelf());
    EXPECT_EQ(TextOf(MetaUIManager::Instance()->pointText), "340");
    CommonUIManager* common = CommonUIManager::Instance();
    EXPECT_TRUE(common->homeButtonObj->activeSelf());
    EXPECT_TRUE(common->optionButtonObj->activeSelf());
    // The coin display stays hidden in the shop, lowered to where the shop wants it.
    EXPECT_FALSE(common->pointText->transform()->Parent()->gameObject()->activeSelf());
    EXPECT_NEAR(common->pointText->transform()->Parent()->LocalPosition().y, 534.8f, 1e-3f);
    EXPECT_LT(glm::length(CharacterOnPlan() - content::carwash::CurrentShopLayout().characterStart), 1e-3f);

    PressHome();
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::TITLE);
    EXPECT_FALSE(scene->rootObj->activeSelf());
    EXPECT_TRUE(MainScene::Instance()->rootObj->activeSelf());
}

TEST_F(CarWashTest, TheJoystickWalksTheCharacterUpTheScreenAndTheCameraFollows) {
    Boot();
    EnterShop();
    const eng::Vector2 start = CharacterOnPlan();
    const eng::Camera* cam = MetaStageManager::Instance()->camera.Get();
    const eng::Vector3 onScreen0 = cam->WorldToScreenPoint(chara->transform()->Position());
    Walk({0, 1}, 1.0f);
    const eng::Vector2 moved = CharacterOnPlan() - start;
    // Five units a second, straight up the plan, facing the way it walks.
    EXPECT_NEAR(moved.y, 5.0f, 0.5f);
    EXPECT_NEAR(moved.x, 0.0f, 0.05f);
    const eng::Vector3 f = MetaStageManager::Instance()->transform()->InverseTransformDirection(chara->transform()->Forward());
    EXPECT_GT(f.z, 0.95f);
    Seconds(0.5f);
    // The camera has caught up: the character is back where it stood on the screen.
    const eng::Vector3 onScreen = cam->WorldToScreenPoint(chara->transform()->Position());
    EXPECT_NEAR(onScreen.x, onScreen0.x, 2.0f);
    EXPECT_NEAR(onScreen.y, onScreen0.y, 2.0f);
    // Let go: it stands.
    const eng::Vector2 stopped = CharacterOnPlan();
    Seconds(0.5f);
    EXPECT_LT(glm::length(CharacterOnPlan() - stopped), 0.01f);
    EXPECT_EQ(chara->State(), MetaCharacter::IDLE);
}

TEST_F(CarWashTest, TheLotsWallAndTheKerbStopTheCharacter) {
    Boot();
    EnterShop();
    const auto& layout = content::carwash::CurrentShopLayout();
    Walk({-1, 0}, 4.0f);
    const float left = CharacterOnPlan().x;
    EXPECT_GT(left, layout.floorMin.x);
    EXPECT_LT(left, layout.floorMin.x + 1.0f);
    Walk({1, 0}, 4.0f);
    // The kerb beside the first lane keeps the player on the walkway.
    EXPECT_LT(CharacterOnPlan().x, layout.lanes[0] - layout.carWidth * 0.5f);
    EXPECT_GT(CharacterOnPlan().x, layout.buttons[0].x);
}

TEST_F(CarWashTest, AnOpenDialogHidesTheJoystickAndStopsTheCharacter) {
    Boot();
    EnterShop();
    StickDown();
    StickTo({375, 450});
    Seconds(0.3f);
    ASSERT_EQ(chara->State(), MetaCharacter::WALK_AND_RUN);
    CommonUIManager::Instance()->optionDialog->OpenDialog();
    Seconds(0.1f);
    EXPECT_FALSE(chara->joystick->gameObject()->activeSelf());
    const eng::Vector2 held = CharacterOnPlan();
    Seconds(0.5f);
    EXPECT_LT(glm::length(CharacterOnPlan() - held), 0.01f);
    StickUp();
}

TEST_F(CarWashTest, TwoFingersZoomTheShopCameraAndTheCharacterStandsMeanwhile) {
    Boot();
    EnterShop();
    eng::Camera* cam = MetaStageManager::Instance()->camera.Get();
    const float size = cam->orthographicSize;
    auto screen = [](eng::Vector2 p) {
        const eng::Vector3 s = eng::UICamera::Find()->camera()->WorldToScreenPoint({p.x, p.y, 0});
        return eng::Vector2(s.x, s.y);
    };
    const eng::Vector2 held = CharacterOnPlan();
    // Fingers spread apart: the camera zooms in, by 3 size units per 100 pixels of spread.
    eng::InputScript::BeginTouch(1, screen({300, 500}));
    eng::InputScript::BeginTouch(2, screen({450, 500}));
    Frames(2);
    for (int f = 1; f <= 20; ++f) {
        eng::InputScript::MoveTouch(1, screen({300.0f - 5 * f, 500}));
        eng::InputScript::MoveTouch(2, screen({450.0f + 5 * f, 500}));
        Frames(1);
    }
    const float spread = glm::distance(screen({200, 500}), screen({550, 500})) - glm::distance(screen({300, 500}), screen({450, 500}));
    EXPECT_NEAR(cam->orthographicSize, size - 3 * spread / 100, 0.05f);
    EXPECT_LT(cam->orthographicSize, size);
    // The first finger also held the joystick, but a pinch walks nobody.
    EXPECT_LT(glm::length(CharacterOnPlan() - held), 0.01f);
    // Pinched together, it zooms out, never beyond its widest.
    for (int f = 1; f <= 40; ++f) {
        eng::InputScript::MoveTouch(1, screen({200.0f + 4 * f, 500}));
        eng::InputScript::MoveTouch(2, screen({550.0f - 4 * f, 500}));
        Frames(1);
    }
    EXPECT_GT(cam->orthographicSize, size);
    EXPECT_LE(cam->orthographicSize, 20.0f);
    eng::InputScript::EndTouch(1);
    eng::InputScript::EndTouch(2);
    Frames(2);
}

}  // namespace
