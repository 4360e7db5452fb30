#include "game/debug/autoplay/MetaGameAutoPlay.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/carwash/CarWashCar.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaCarWashButton.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaGameScene.h"
#include "game/carwash/MetaRegister.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/save/MetaGameSaveData.h"

namespace game {

namespace {

// Where the finger lands to drag the stick: open floor, clear of every control.
const eng::Vector2 kStickOrigin{375, 330};
constexpr float kStickReach = 80;
// Close enough to a zone's middle to stand still in it.
constexpr float kArrived = 0.3f;
// Seconds without any job before the visit is given up, and at the most.
constexpr double kIdleLimit = 40, kVisitLimit = 900;
// Seconds to enjoy the confetti before going home.
constexpr double kCelebrate = 1.5;

// The middle of the zone (the trigger tagged `tag`) under a station.
eng::Transform* ZoneOf(eng::Transform* station, const char* tag) {
    if (!station) return nullptr;
    for (eng::Collider* c : station->gameObject()->GetComponentsInChildren<eng::Collider>())
        if (c->isTrigger && c->gameObject()->CompareTag(tag)) return c->transform();
    return station;
}

eng::Transform* ButtonZone(int k) {
    MetaStageManager* stage = MetaStageManager::Instance();
    MetaCarWashButton* b = stage ? stage->WasherButton(k) : nullptr;
    return b ? ZoneOf(b->transform(), ("MetaCarWashButton_" + std::to_string(k)).c_str()) : nullptr;
}

eng::Transform* RegisterZone() {
    MetaStageManager* stage = MetaStageManager::Instance();
    MetaRegister* r = stage ? stage->carWashRegister.Get() : nullptr;
    return r ? ZoneOf(r->transform(), "MetaCarWashRegister") : nullptr;
}

}  // namespace

bool MetaGameAutoPlay::InFront(AutoPlayer&) {
    const GameManager* gm = eng::FindObjectOfType<GameManager>();
    const MetaGameScene* scene = eng::FindObjectOfType<MetaGameScene>();
    const bool front = gm && gm->CurrentState() == GameManager::METAGAME && scene && scene->rootObj &&
                       scene->rootObj->activeSelf();
    // A visit lasts from the shop's opening to its closing; each opening is a new one.
    if (!front || scene->showCount != visitShow_) visiting_ = false;
    if (front) visitShow_ = scene->showCount;
    return front;
}

void MetaGameAutoPlay::Begin() {
    visiting_ = true;
    leaving_ = false;
    start_ = lastWork_ = AutoPlayer::Now();
    doneAt_ = -1;
    day_ = MetaGameSaveData::GetInGameDays();
    metaStart_ = MetaGameSaveData::GetHaveMetaPoint();
    customersStart_ = MetaGameSaveData::GetNumberOfRemainingCustomers();
}

eng::Transform* MetaGameAutoPlay::Target() const {
    const MetaUIManager* ui = MetaUIManager::Instance();
    const CarWashManager* lanes = CarWashManager::Instance();
    if (!ui || !lanes) return nullptr;
    const bool customersLeft = MetaGameSaveData::GetNumberOfRemainingCustomers() > 0;
    if (customersLeft && ui->IsShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER)) return RegisterZone();
    // The furthest washer first: it frees the lane for the cars behind.
    for (int k = 2; k >= 0; --k)
        if (ui->IsShowSign(static_cast<MetaUIManager::SignType>(MetaUIManager::SIGN_CAR_WASH_BUTTON_0 + k)))
            return ButtonZone(k);
    // Nothing calls: wait where the car furthest along will need the player next.
    int furthest = -1;
    for (const auto& car : lanes->carList)
        if (car && car->state < CarWashCar::CUSTOMER) furthest = std::max(furthest, static_cast<int>(car->state));
    if (furthest < 0) return nullptr;
    if (furthest >= CarWashCar::AISLE_3) return RegisterZone();
    if (furthest >= CarWashCar::AISLE_2) return ButtonZone(2);
    if (furthest >= CarWashCar::AISLE_1) return ButtonZone(1);
    return ButtonZone(0);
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

void MetaGameAutoPlay::Finish(AutoPlayer& player, const char* why) {
    player.TouchUp();
    if (leaving_) return;
    const int meta = MetaGameSaveData::GetHaveMetaPoint();
    const int washed = customersStart_ - MetaGameSaveData::GetNumberOfRemainingCustomers();
    char line[200];
    std::snprintf(line, sizeof line, "carwash: day %d, %d car%s washed, %+d meta points, held %d in %.1f s%s%s", day_, washed,
                  washed == 1 ? "" : "s", meta - metaStart_, meta, AutoPlayer::Now() - start_, *why ? ", " : "", why);
    player.Say(line);
    leaving_ = true;
}

void MetaGameAutoPlay::Play(AutoPlayer& player) {
    if (!visiting_) Begin();
    const double now = AutoPlayer::Now();
    if (leaving_) {
        // Pressed home; the title takes over once the shop has gone.
        if (!player.Touching())
            if (CommonUIManager* common = CommonUIManager::Instance()) player.Tap(common->homeButtonObj.Get());
        return;
    }
    if (MetaGameSaveData::GetNumberOfRemainingCustomers() <= 0) {
        if (doneAt_ < 0) doneAt_ = now;
        player.TouchUp();
        if (now - doneAt_ >= kCelebrate) Finish(player, "");
        return;
    }
    if (now - start_ > kVisitLimit) {
        Finish(player, "gave up: the day did not end");
        return;
    }
    eng::Transform* target = Target();
    if (!target) {
        player.TouchUp();
        if (now - lastWork_ > kIdleLimit) Finish(player, "nothing left to do");
        return;
    }
    lastWork_ = now;
    WalkToward(player, target->Position());
}

}  // namespace game
