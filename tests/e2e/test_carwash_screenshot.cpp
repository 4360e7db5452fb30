// What a player sees of the car-wash shop, played by the autoplay's shop player
// at number-of-cars level 6: cars in all three lanes, a washer running with
// foam, the register with its line and the day's confetti, each checked on a
// few regions of the picture (see support/GameScreenshot.h).
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/UICamera.h"
#include "game/carwash/CarWashCar.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/CarWasher.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaCustomerManager.h"
#include "game/carwash/MetaEdgeOfScreen.h"
#include "game/carwash/MetaEmployee.h"
#include "game/carwash/MetaEmployeeManager.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaTutorialManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/carwash/MetaUpgradeManager.h"
#include "game/carwash/ProgressBar.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/save/MetaGameSaveData.h"
#include "game/stage/MainScene.h"
#include "support/GameScreenshot.h"

using namespace eng;
using namespace game;
using testing_support::Shot;

namespace {

class CarWashScreenshotTest : public testing_support::GameScreenshotTest {
protected:
    static void SetUpTestSuite() { OpenWindow(450, 800); }

    void EnterShop() {
        const Vector3 w = MainScene::Instance()->metaGameButton->transform()->Position();
        const Vector3 s = UICamera::Find()->camera()->WorldToScreenPoint(w);
        InputScript::BeginTouch(1, {s.x, s.y});
        Frames(1);
        InputScript::EndTouch(1);
        Frames(30);
        ASSERT_EQ(GameManager::Instance()->CurrentState(), GameManager::METAGAME);
    }
    void Player() {
        auto* p = GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        p->levelsToPlay = 1;
        p->quitWhenDone = false;
        p->print = [](const std::string&) {};
    }
    // The share of pixels around a point of the shop, `r` pixels each way, that pass a test.
    template <class F>
    static float Around(const Shot& shot, const Vector3& world, float r, F pass) {
        const Vector3 s = MetaStageManager::Instance()->camera->WorldToScreenPoint(world);
        return shot.SharePx({s.x - r, s.y - r, 2 * r, 2 * r}, pass);
    }
};

bool Near(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) < 0.2f && std::fabs(a.g - b.g) < 0.2f && std::fabs(a.b - b.b) < 0.2f;
}
bool Foam(const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
bool Orange(const Color& c) { return c.r > 0.8f && c.g > 0.35f && c.g < 0.75f && c.b < 0.4f; }
// Anything but the walkway's paving (216, 202, 182 in the sun).
bool OffThePaving(const Color& c) {
    return std::fabs(c.r - 0.85f) + std::fabs(c.g - 0.79f) + std::fabs(c.b - 0.71f) > 0.3f;
}

Color Paint(const CarWashCar* car) { return car->GetComponentInChildren<MeshRenderer>()->sharedMaterial->color; }
bool Bright(const Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.3f; }

// A car of the lane on its way in; a brightly painted one when there is one
// (a dark car on the dark road tells the picture nothing).
CarWashCar* CarInLane(int lane) {
    CarWashCar* any = nullptr;
    for (auto& car : CarWashManager::Instance()->carList) {
        if (!car || car->laneNo != lane || car->state < CarWashCar::AISLE_0 || car->state > CarWashCar::WASHER_0) continue;
        if (Bright(Paint(car.Get()))) return car.Get();
        any = car.Get();
    }
    return any;
}

}  // namespace

TEST_F(CarWashScreenshotTest, ThreeLanesAFoamingWasherTheRegistersLineAndTheDaysConfetti) {
    BootToTitle();
    Prefs::SetInt("IS_PLAY_META_TUTORIAL", 1);
    Prefs::SetInt("UPGRADE_NUMBER_OF_CARS_LEVEL", 6);
    EnterShop();
    CarWashManager* lanes = CarWashManager::Instance();
    Camera* cam = MetaStageManager::Instance()->camera.Get();
    ASSERT_EQ(lanes->laneNum, 3);

    // Cars in every lane, seen with the camera pulled back.
    ASSERT_TRUE(app->RunUntil([] { return CarInLane(0) && CarInLane(1) && CarInLane(2); }, 60 * 30));
    const float size = cam->orthographicSize;
    cam->orthographicSize = 16;
    const Shot all = Render("carwash_lanes.png");
    int seen = 0;
    for (int lane = 0; lane < 3; ++lane) {
        CarWashCar* car = CarInLane(lane);
        if (!Bright(Paint(car))) continue;
        // The sun brightens the paint by about a third.
        const Color p = Paint(car), lit(std::min(1.0f, p.r * 1.33f), std::min(1.0f, p.g * 1.33f), std::min(1.0f, p.b * 1.33f));
        EXPECT_GT(Around(all, car->transform()->Position() + Vector3(0, 0.6f, 0), 6, [&](const Color& c) { return Near(c, lit); }),
                  0.3f)
            << "lane " << lane;
        seen++;
    }
    EXPECT_GE(seen, 2);
    cam->orthographicSize = size;

    Player();
    // The foam washer at work: its machines run and the car inside is covered in foam.
    CarWashCar* foamy = nullptr;
    ASSERT_TRUE(app->RunUntil(
        [&] {
            for (auto& car : lanes->carList)
                if (car && car->state == CarWashCar::WASHER_0 && car->foamObj->activeSelf() && !car->stopFlg) foamy = car.Get();
            return foamy && !lanes->Washer(0)->machineStopFlg;
        },
        60 * 60));
    Frames(10);
    const Shot foam = Render("carwash_foam.png");
    EXPECT_GT(Around(foam, foamy->transform()->Position() + Vector3(0, 1.6f, 0), 12, Foam), 0.25f);

    // The register with customers in line, its sign calling the player.
    MetaUIManager* ui = MetaUIManager::Instance();
    ASSERT_TRUE(app->RunUntil(
        [&] {
            return ui->IsShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER) &&
                   MetaCustomerManager::Instance()->carWashCustomerList.size() >= 2;
        },
        60 * 90));
    Frames(2);
    const Shot line = Render("carwash_register.png");
    const Vector3 sign = ui->signSprites[MetaUIManager::SIGN_CAR_WASH_REGISTER]->transform()->Position();
    const Vector3 signPx = UICamera::Find()->camera()->WorldToScreenPoint(sign + Vector3(0, 35, 0));
    EXPECT_GT(line.SharePx({signPx.x - 10, signPx.y - 10, 20, 20}, Orange), 0.3f);

    // The day's last payment: confetti over the shop.
    ASSERT_TRUE(app->RunUntil([ui] { return ui->IsPlayingConfetti(); }, 60 * 200));
    Frames(40);
    const Shot party = Render("carwash_confetti.png");
    // Paper all over the walkway's lower left, where nothing else is bright.
    EXPECT_GT(party.SharePx({0, party.h * 0.15f, party.w * 0.25f, party.h * 0.2f}, OffThePaving), 0.15f);
    EXPECT_EQ(MetaGameSaveData::GetNumberOfRemainingCustomers(), 0);
}

namespace {
bool Uniform(const Color& c) { return c.g > 0.45f && c.g > c.r + 0.2f && c.g > c.b + 0.15f; }
bool Cream(const Color& c) { return c.r > 0.9f && c.g > 0.85f && c.b > 0.7f; }
}  // namespace

TEST_F(CarWashScreenshotTest, AFullShopWithItsStaffAndTheUpgradeDialog) {
    BootToTitle();
    Prefs::SetInt("IS_PLAY_META_TUTORIAL", 1);
    Prefs::SetInt("UPGRADE_NUMBER_OF_CARS_LEVEL", 6);
    Prefs::SetInt("UPGRADE_EMPLOYMENT_LEVEL", 4);
    Prefs::SetInt("UPGRADE_NUMBER_OF_GOODS_SHELFS", 4);
    Prefs::SetInt("HAVE_META_POINT", 4200);
    EnterShop();
    // The staff at work while the goods customers stroll.
    ASSERT_TRUE(app->RunUntil([] { return MetaCustomerManager::Instance()->waitingCustomerList.size() >= 5; }, 60 * 10));
    Frames(60 * 8);
    Camera* cam = MetaStageManager::Instance()->camera.Get();
    const float size = cam->orthographicSize;
    cam->orthographicSize = 16;
    Frames(1);
    const Shot staff = Render("carwash_staff.png");
    for (auto& e : MetaEmployeeManager::Instance()->carWashButtonPressors)
        EXPECT_GT(Around(staff, e->transform()->Position() + Vector3(0, 0.9f, 0), 4, Uniform), 0.3f);
    cam->orthographicSize = size;

    MetaUpgradeManager* dialog = MetaUpgradeManager::Instance();
    dialog->Show();
    Frames(2);
    const Shot window = Render("carwash_upgrade_dialog.png");
    // The rows' cream backs down the middle of the screen.
    const Vector3 row = UICamera::Find()->camera()->WorldToScreenPoint(
        dialog->rows[MetaUpgradeManager::NUMBER_OF_CARS].bar->transform()->Position() + Vector3(-160, 60, 0));
    EXPECT_GT(window.SharePx({row.x - 6, row.y - 6, 12, 12}, Cream), 0.5f);
}

namespace {
bool ArrowOrange(const Color& c) { return c.r > 0.85f && c.g > 0.35f && c.g < 0.75f && c.b < 0.35f; }
}  // namespace

TEST_F(CarWashScreenshotTest, TheTourOpensWithItsArrowsAndAnEdgePointerCallsFromOffScreen) {
    BootToTitle();
    EnterShop();
    Frames(60);
    ASSERT_TRUE(MetaTutorialManager::IsStep(MetaTutorialManager::CAR_WASH_BUTTON_0));
    const Shot first = Render("carwash_tutorial.png");
    MetaUIManager* ui = MetaUIManager::Instance();
    ASSERT_TRUE(ui->IsShowArrow(MetaUIManager::ARROW_CAR_WASH_BUTTON_0));
    // The bobbing guide arrow over the first button, and the character's own arrow on the floor.
    const Vector3 arrow = ui->arrowObjects[MetaUIManager::ARROW_CAR_WASH_BUTTON_0]->transform()->GetChild(0)->GetChild(0)->Position();
    const Vector3 arrowPx = UICamera::Find()->camera()->WorldToScreenPoint(arrow + Vector3(0, 30, 0));
    EXPECT_GT(first.SharePx({arrowPx.x - 8, arrowPx.y - 8, 16, 16}, OffThePaving), 0.5f);
    MetaCharacter* chara = MetaCharacter::Instance();
    ASSERT_TRUE(chara->IsShowTutorialArrow());
    EXPECT_GT(Around(first, chara->tutorialArrow->GetChild(0)->Position(), 3, ArrowOrange), 0.3f);

    // The empty first shelf calls from the goods shop off to the west: its pointer on the left edge.
    MetaEdgeOfScreen* edge = FindObjectOfType<MetaEdgeOfScreen>();
    ASSERT_TRUE(edge->IsShowIcon(MetaUIManager::SIGN_GOODS_SHELF_0));
    const Vector3 icon = UICamera::Find()->camera()->WorldToScreenPoint(edge->iconList[MetaUIManager::SIGN_GOODS_SHELF_0]->transform()->Position());
    EXPECT_LT(icon.x, first.w * 0.15f);
    EXPECT_GT(first.SharePx({icon.x - 6, icon.y - 6, 12, 12}, OffThePaving), 0.5f);
}
