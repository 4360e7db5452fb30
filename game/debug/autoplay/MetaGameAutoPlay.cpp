#include "game/debug/autoplay/MetaGameAutoPlay.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/carwash/CarWashCar.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaCarWashButton.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaCustomer.h"
#include "game/carwash/MetaCustomerManager.h"
#include "game/carwash/MetaGameScene.h"
#include "game/carwash/MetaGoods.h"
#include "game/carwash/MetaGoodsShelf.h"
#include "game/carwash/MetaGoodsStock.h"
#include "game/carwash/MetaRegister.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaTutorialManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/carwash/MetaUpgradeArea.h"
#include "game/carwash/MetaUpgradeGoodsShelf.h"
#include "game/carwash/MetaUpgradeManager.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/minigame/MiniGameCheckManager.h"
#include "game/save/MetaGameParameters.h"
#include "game/save/MetaGameSaveData.h"
#include "game/stage/MainScene.h"
#include "game/ui/DM.h"

namespace game {

namespace {

// Where the finger lands to drag the stick: open floor, clear of every control.
const eng::Vector2 kStickOrigin{375, 330};
constexpr float kStickReach = 80;
// Close enough to a zone's middle to stand still in it.
constexpr float kArrived = 0.3f;
// Seconds without any job for the cars before the visit is given up, and at the most.
constexpr double kIdleLimit = 40, kVisitLimit = 900;
// Seconds to enjoy the confetti, and at most to wait for the goods customers
// still shopping once the day's cars are done.
constexpr double kCelebrate = 1.5, kSettleLimit = 20, kBuyLimit = 30;

// The colliders under a station, as a search finds them. The zones are looked
// for many times a frame: each station's list is kept while nothing a search
// of the scene could find has changed.
const std::vector<eng::Collider*>& CollidersUnder(const eng::Component* station) {
    struct Kept {
        const eng::Component* station = nullptr;
        uint64_t stamp = 0;
        std::vector<eng::Collider*> colliders;
    };
    static std::vector<Kept> kept;
    const uint64_t stamp = eng::Transform::HierarchyStamp();
    for (Kept& k : kept)
        if (k.station == station) {
            if (k.stamp != stamp) {
                station->gameObject()->GetComponentsInChildren(k.colliders);
                k.stamp = stamp;
            }
            return k.colliders;
        }
    // Stations of scenes long gone are dropped now and then.
    if (kept.size() >= 64) kept.clear();
    kept.push_back({station, stamp, station->gameObject()->GetComponentsInChildren<eng::Collider>()});
    return kept.back().colliders;
}

// The middle of the zone (the trigger tagged `tag`) under a station.
eng::Transform* ZoneOf(const eng::Component* station, std::string_view tag) {
    if (!station) return nullptr;
    for (eng::Collider* c : CollidersUnder(station))
        if (c->isTrigger && c->gameObject()->CompareTag(tag)) return c->transform();
    return station->transform();
}

// "MetaGoodsShelf_2" and the like, each made once.
struct NumberedTag {
    const char* base;
    std::vector<std::string> made;
    const std::string& operator()(int k) {
        static std::string scratch;
        if (k < 0) return scratch = base + std::to_string(k);
        while (static_cast<int>(made.size()) <= k) made.push_back(base + std::to_string(made.size()));
        return made[static_cast<size_t>(k)];
    }
};
NumberedTag gButtonTag{"MetaCarWashButton_", {}}, gShelfTag{"MetaGoodsShelf_", {}}, gStockTag{"MetaGoodsStock_", {}},
    gShelfPadTag{"MetaUpgradeGoodsShelf_", {}};

MetaStageManager* Stage() { return MetaStageManager::Instance(); }

eng::Transform* ButtonZone(int k) {
    MetaStageManager* stage = Stage();
    return stage ? ZoneOf(stage->WasherButton(k), gButtonTag(k)) : nullptr;
}

eng::Transform* RegisterZone() {
    MetaStageManager* stage = Stage();
    return stage ? ZoneOf(stage->carWashRegister.Get(), "MetaCarWashRegister") : nullptr;
}

eng::Transform* GoodsRegisterZone() {
    MetaStageManager* stage = Stage();
    return stage ? ZoneOf(stage->goodsRegister.Get(), "MetaGoodsRegister") : nullptr;
}

eng::Transform* ShelfZone(int k) {
    MetaStageManager* stage = Stage();
    return stage ? ZoneOf(stage->GoodsShelf(k), gShelfTag(k)) : nullptr;
}

eng::Transform* StockZone(int k) {
    MetaStageManager* stage = Stage();
    return stage ? ZoneOf(stage->GoodsStock(k), gStockTag(k)) : nullptr;
}

const char* const kRowNames[MetaUpgradeManager::ROW_NUM] = {"wash speed", "number of cars", "wash quality", "employment"};

// The upgrade the balances cover at the lowest price (meta points and coins
// together), or -1.
int CheapestUpgrade() {
    int best = -1;
    long long bestPrice = 0;
    for (int r = 0; r < MetaUpgradeManager::ROW_NUM; ++r) {
        const auto row = static_cast<MetaUpgradeManager::RowType>(r);
        if (!MetaUpgradeManager::CanBuy(row)) continue;
        const auto price = MetaUpgradeManager::Price(row, MetaUpgradeManager::Level(row));
        const long long sum = static_cast<long long>(price[0]) + price[1];
        if (best < 0 || sum < bestPrice) best = r, bestPrice = sum;
    }
    return best;
}

// Seconds to wait for the shop to open after the car control was pressed.
constexpr double kGoInLimit = 3;

// A dialog or the mini-game offer stands over the title.
bool TitleBusy() {
    const DM* dm = eng::FindObjectOfType<DM>();
    const MiniGameCheckManager* offer = eng::FindObjectOfType<MiniGameCheckManager>();
    return (dm && dm->mDialogState != DM::CLOSE) || (offer && offer->IsShow());
}

// The goods in the character's arms (the first item's number), or -1.
int CarriedGoods(const MetaCharacter& chara) {
    for (const auto& g : chara.carryGoodsObjList)
        if (g) return g->goodsNo;
    return -1;
}

}  // namespace

bool MetaGameAutoPlay::InFront(AutoPlayer& player) {
    const GameManager* gm = GameManager::Instance();
    // Looked for only while the shop is the game's state: a search that finds
    // nothing walks every object of the stage, and this runs every frame.
    const MetaGameScene* scene =
        gm && gm->CurrentState() == GameManager::METAGAME ? eng::FindObjectOfType<MetaGameScene>() : nullptr;
    const bool front = gm && gm->CurrentState() == GameManager::METAGAME && scene && scene->rootObj &&
                       scene->rootObj->activeSelf();
    // A visit lasts from the shop's opening to its closing; each opening is a new one.
    if (!front || scene->showCount != visitShow_) visiting_ = false;
    if (front) {
        visitShow_ = scene->showCount;
        goingIn_ = false;
        return true;
    }
    if (goingIn_) {
        // The car control was pressed: the shop opens behind its fade, or it did not.
        if (AutoPlayer::Now() - goingInSince_ < kGoInLimit) return true;
        goingIn_ = false;
    }
    return WantsAVisit(player);
}

bool MetaGameAutoPlay::WantsAVisit(AutoPlayer& player) {
    // Once per return to the title after a result, with its controls up: a shop
    // whose tour is done and whose new day has customers waiting is worth a visit
    // through the title's car control (the flow itself opens only the first).
    const GameManager* gm = GameManager::Instance();
    if (!gm || gm->CurrentState() != GameManager::TITLE || player.LevelsPlayed() <= checkedAfterLevel_) return false;
    // The run's last level played: no new visit begins.
    if (player.LevelsPlayed() >= player.levelsToPlay) return false;
    const MainScene* main = MainScene::Instance();
    const SceneManager* sm = SceneManager::Instance();
    if (!main || !main->metaGameButton || !main->metaGameButton->activeInHierarchy() || (sm && sm->GetFadeFlg()) || TitleBusy())
        return false;
    checkedAfterLevel_ = player.LevelsPlayed();
    if (!MetaGameSaveData::IsPlayedTutorial() || MetaGameSaveData::GetNumberOfRemainingCustomers() <= 0) return false;
    goingIn_ = true;
    goingInSince_ = AutoPlayer::Now();
    tapped_ = false;
    return true;
}

void MetaGameAutoPlay::Begin() {
    visiting_ = true;
    phase_ = Phase::Work;
    start_ = lastCarWork_ = phaseStart_ = AutoPlayer::Now();
    day_ = MetaGameSaveData::GetInGameDays();
    metaStart_ = MetaGameSaveData::GetHaveMetaPoint();
    customersStart_ = MetaGameSaveData::GetNumberOfRemainingCustomers();
    fetching_ = -1;
    shelvesStart_ = MetaGameSaveData::GetNumberOfGoodsShelfs();
    bought_.clear();
    upgradeRow_ = -1;
    upgradeDone_ = false;
    spent_ = 0;
    tourAtStart_ = MetaGameSaveData::IsPlayedTutorial() ? -1 : MetaGameSaveData::GetTutorialState();
}

eng::Transform* MetaGameAutoPlay::GoodsTarget() {
    const MetaCharacter* chara = MetaCharacter::Instance();
    const MetaUIManager* ui = MetaUIManager::Instance();
    const MetaStageManager* stage = Stage();
    if (!chara || !ui || !stage) return nullptr;
    // Filling the arms at a stock: stay until the stack is as big as the shelf.
    if (fetching_ >= 0) {
        if (chara->CarryCount() < fetchCount_) return StockZone(fetching_);
        fetching_ = -1;
    }
    // With goods in the arms, onto their shelf first: nothing else can be done carrying.
    if (chara->IsCarryGoods()) return ShelfZone(CarriedGoods(*chara));
    if (ui->IsShowSign(MetaUIManager::SIGN_GOODS_REGISTER)) return GoodsRegisterZone();
    // The tour opens the first stock only after its car-wash payment.
    const MetaTutorialManager* tour = MetaTutorialManager::IsPlaying() ? MetaTutorialManager::Instance() : nullptr;
    const bool firstStockShut = tour && tour->GetState() < MetaTutorialManager::TAKE_GOODS;
    for (int k = 0; k < static_cast<int>(stage->goodsShelfs.size()); ++k) {
        if (k == 0 && firstStockShut) continue;
        const MetaGoodsShelf* shelf = stage->GoodsShelf(k);
        if (!shelf || !shelf->gameObject()->activeInHierarchy() ||
            !ui->IsShowSign(static_cast<MetaUIManager::SignType>(MetaUIManager::SIGN_GOODS_SHELF_0 + k)))
            continue;
        fetching_ = k;
        fetchCount_ = std::min(shelf->Capacity(), MetaCharacter::MAX_CARRY_GOODS_NUM);
        return StockZone(k);
    }
    return nullptr;
}

eng::Transform* MetaGameAutoPlay::WorkTarget(bool* forCars) {
    const MetaUIManager* ui = MetaUIManager::Instance();
    const CarWashManager* lanes = CarWashManager::Instance();
    const MetaCharacter* chara = MetaCharacter::Instance();
    *forCars = false;
    if (!ui || !lanes || !chara) return nullptr;
    // What the car wash wants of the player now, if anything.
    eng::Transform* carJob = nullptr;
    if (MetaGameSaveData::GetNumberOfRemainingCustomers() > 0 && ui->IsShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER))
        carJob = RegisterZone();
    // The furthest washer first: it frees the lane for the cars behind.
    for (int k = 2; k >= 0 && !carJob; --k)
        if (ui->IsShowSign(static_cast<MetaUIManager::SignType>(MetaUIManager::SIGN_CAR_WASH_BUTTON_0 + k))) carJob = ButtonZone(k);
    // Nothing calls: where the car furthest along will need the player next.
    eng::Transform* carWait = nullptr;
    int furthest = -1;
    for (const auto& car : lanes->carList)
        if (car && car->state < CarWashCar::CUSTOMER) furthest = std::max(furthest, static_cast<int>(car->state));
    if (furthest >= CarWashCar::AISLE_3) carWait = RegisterZone();
    else if (furthest >= CarWashCar::AISLE_2) carWait = ButtonZone(2);
    else if (furthest >= CarWashCar::AISLE_1) carWait = ButtonZone(1);
    else if (furthest >= 0) carWait = ButtonZone(0);
    *forCars = carJob || carWait;
    // The car wash's jobs need empty arms: a stack being fetched is delivered first.
    if (carJob && !chara->IsCarryGoods() && fetching_ < 0) return carJob;
    if (eng::Transform* goods = GoodsTarget()) return goods;
    return carJob ? carJob : carWait;
}

eng::Transform* MetaGameAutoPlay::ShelfToBuy() const {
    const MetaStageManager* stage = Stage();
    if (!stage) return nullptr;
    const int bought = MetaGameSaveData::GetNumberOfGoodsShelfs();
    if (bought >= static_cast<int>(stage->goodsShelfs.size()) ||
        MetaGameSaveData::GetHaveMetaPoint() < MetaGameParameters::GOODS_SHELF_PRICE[bought])
        return nullptr;
    return ZoneOf(stage->UpgradeGoodsShelf(bought), gShelfPadTag(bought));
}

void MetaGameAutoPlay::WalkToward(AutoPlayer& player, const eng::Vector3& place) {
    const MetaCharacter* chara = MetaCharacter::Instance();
    if (!chara) return;
    eng::Vector3 d = place - chara->transform()->Position();
    d.y = 0;
    const float distance = glm::length(d);
    if (distance < kArrived) {
        player.TouchUp();
        return;
    }
    // The stick's directions are turned by the character's walk: undo that turn.
    const eng::Vector3 stick = eng::AngleAxis(-MetaCharacter::MOVE_TURN_DEGREES, {0, 1, 0}) * (d / distance);
    // Slower near the goal, so the character comes to rest on it.
    const float reach = kStickReach * std::clamp(distance / 1.2f, 0.35f, 1.0f);
    // The finger lands one frame and drags the next, as a finger does.
    if (!player.Touching()) {
        player.TouchDown(kStickOrigin);
        notHeld_ = 0;
        return;
    }
    // A finger the stick has not taken (it went down while the shop was still
    // opening) is lifted, to land again.
    if (chara->joystick && !chara->joystick->IsHeld()) {
        if (++notHeld_ > 1) player.TouchUp();
        return;
    }
    notHeld_ = 0;
    player.TouchMove(kStickOrigin + eng::Vector2(stick.x, stick.z) * reach);
}

void MetaGameAutoPlay::Finish(AutoPlayer& player, const std::string& why) {
    player.TouchUp();
    if (phase_ == Phase::Leave) return;
    const MetaCharacter* chara = MetaCharacter::Instance();
    const int meta = MetaGameSaveData::GetHaveMetaPoint();
    const int washed = customersStart_ - MetaGameSaveData::GetNumberOfRemainingCustomers();
    const int baskets = chara ? chara->GoodsPaymentCount() : 0;
    std::string shelves;
    for (int n = shelvesStart_ + 1; n <= MetaGameSaveData::GetNumberOfGoodsShelfs(); ++n) {
        shelves += ", bought shelf " + std::to_string(n);
        spent_ += MetaGameParameters::GOODS_SHELF_PRICE[n - 1];
    }
    // What the visit earned: the balance's change with the purchases added back.
    const int earned = meta - metaStart_ + spent_;
    if (tourAtStart_ >= 0) {
        const int reached = MetaGameSaveData::GetTutorialState();
        bought_ += ", tutorial step " + std::to_string(tourAtStart_) + " to " + std::to_string(reached);
    }
    char line[300];
    std::snprintf(line, sizeof line, "carwash: day %d, %d car%s washed, %d basket%s, %+d meta points%s, held %d in %.1f s%s%s",
                  day_, washed, washed == 1 ? "" : "s", baskets, baskets == 1 ? "" : "s", earned, (shelves + bought_).c_str(),
                  meta, AutoPlayer::Now() - start_, why.empty() ? "" : ", ", why.c_str());
    player.Say(line);
    phase_ = Phase::Leave;
}

void MetaGameAutoPlay::Play(AutoPlayer& player) {
    if (goingIn_) {
        if (!tapped_)
            if (const MainScene* main = MainScene::Instance()) player.Tap(main->metaGameButton.Get());
        tapped_ = true;
        return;
    }
    if (!visiting_) Begin();
    const double now = AutoPlayer::Now();
    if (phase_ == Phase::Leave) {
        // Pressed home; the title takes over once the shop has gone.
        if (!player.Touching())
            if (CommonUIManager* common = CommonUIManager::Instance()) player.Tap(common->homeButtonObj.Get());
        return;
    }
    if (now - start_ > kVisitLimit) {
        Finish(player, "gave up: the day did not end");
        return;
    }
    const MetaCharacter* chara = MetaCharacter::Instance();
    const MetaCustomerManager* customers = MetaCustomerManager::Instance();
    const MetaTutorialManager* tour = MetaTutorialManager::IsPlaying() ? MetaTutorialManager::Instance() : nullptr;
    const int step = tour ? tour->GetState() : -1;
    if (step == MetaTutorialManager::RETURN_MAIN_GAME) {
        // The tour's last step dims the shop: only the way home is left.
        const MetaUIManager* ui = MetaUIManager::Instance();
        if (ui && ui->tutorialFadeObj && ui->tutorialFadeObj->activeSelf()) {
            Finish(player, "");
            return;
        }
    }
    if (phase_ == Phase::Work) {
        // The tour always has a next job for the player, cars or not.
        if (step >= 0 && step < MetaTutorialManager::WAITING_CLEAR) lastCarWork_ = now;
        const MetaUpgradeManager* dialog = MetaUpgradeManager::Instance();
        if (step == MetaTutorialManager::UPGRADE || (dialog && dialog->IsOpenDialog())) {
            if (!Upgrade(player, now)) player.TouchUp();
            return;
        }
        if (MetaGameSaveData::GetNumberOfRemainingCustomers() <= 0) {
            phase_ = Phase::Settle;
            phaseStart_ = now;
            player.TouchUp();
            return;
        }
        bool forCars = false;
        eng::Transform* target = WorkTarget(&forCars);
        if (forCars) lastCarWork_ = now;
        if (now - lastCarWork_ > kIdleLimit) {
            Finish(player, "nothing left to do");
            return;
        }
        if (target)
            WalkToward(player, target->Position());
        else
            player.TouchUp();
        return;
    }
    if (phase_ == Phase::Settle) {
        // The day's confetti first; then the goods customers already in line pay.
        if (now - phaseStart_ < kCelebrate) {
            player.TouchUp();
            return;
        }
        bool waiting = false;
        if (customers)
            for (const auto& c : customers->goodsCustomerList)
                if (c && c->IsCarryGoods()) waiting = true;
        eng::Transform* target = nullptr;
        if (chara && chara->IsCarryGoods()) target = ShelfZone(CarriedGoods(*chara));
        else if (waiting) target = GoodsRegisterZone();
        if (target && now - phaseStart_ < kCelebrate + kSettleLimit) {
            WalkToward(player, target->Position());
            return;
        }
        phase_ = Phase::Buy;
        phaseStart_ = now;
        return;
    }
    if (phase_ == Phase::Buy) {
        // Buying what the day's takings afford: the next shelf first, then an upgrade.
        if (eng::Transform* pad = ShelfToBuy(); pad && now - phaseStart_ < kBuyLimit) {
            WalkToward(player, pad->Position());
            return;
        }
        phase_ = Phase::Upgrade;
        phaseStart_ = now;
        player.TouchUp();
        return;
    }
    if (now - phaseStart_ < kBuyLimit && Upgrade(player, now)) return;
    Finish(player, "");
}

bool MetaGameAutoPlay::Upgrade(AutoPlayer& player, double) {
    MetaUpgradeManager* dialog = MetaUpgradeManager::Instance();
    const MetaStageManager* stage = Stage();
    if (!dialog || !stage) return false;
    if (!dialog->IsOpenDialog()) {
        if (upgradeDone_ || CheapestUpgrade() < 0) return false;
        WalkToward(player, ZoneOf(stage->upgradeArea.Get(), "MetaUpgrade")->Position());
        return true;
    }
    if (player.Touching()) {
        player.TouchUp();
        return true;
    }
    if (dialog->IsShowing() || !dialog->tempHideObj || !dialog->tempHideObj->activeSelf()) return true;
    if (upgradeRow_ < 0 && !upgradeDone_) {
        upgradeRow_ = CheapestUpgrade();
        if (upgradeRow_ < 0) {
            upgradeDone_ = true;
            return true;
        }
        upgradeFrom_ = MetaUpgradeManager::Level(static_cast<MetaUpgradeManager::RowType>(upgradeRow_));
        player.Tap(dialog->rows[upgradeRow_].button.Get());
        return true;
    }
    if (upgradeRow_ >= 0) {
        const int level = MetaUpgradeManager::Level(static_cast<MetaUpgradeManager::RowType>(upgradeRow_));
        // The click comes a moment after the finger lifts.
        if (level == upgradeFrom_) return true;
        bought_ += std::string(", bought ") + kRowNames[upgradeRow_] + " " + std::to_string(level);
        spent_ += MetaUpgradeManager::Price(static_cast<MetaUpgradeManager::RowType>(upgradeRow_), upgradeFrom_)[0];
        upgradeRow_ = -1;
        upgradeDone_ = true;
        return true;
    }
    // Bought and shown: close the dialog (the tutorial's dialog has no way out
    // but its upgrade, and that moved it on).
    player.Tap(dialog->closeButton.Get());
    return true;
}

}  // namespace game
