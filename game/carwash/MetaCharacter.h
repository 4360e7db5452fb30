// The player's character in the shop. The floating joystick walks it (a real
// body: walls, stations and cars stop it), and every job is done by standing
// still in a station's zone until the action bar over its head fills.
//
// Zone rules, by the tag of the trigger the character stands in (each physics
// step, while jobs are allowed and no dialog is open). Idle is IDLE; standing
// is IDLE or CARRY_IDLE. "Then wait" jobs need the character to leave a zone
// before it can do the next job.
//   "MetaCarWashButton_k"     not carrying, idle, no employee at button k yet and
//                             washer k ready for a press: 0.5 s, presses it
//   "MetaCarWashRegister"     not carrying, idle, no cashier yet, a car at the cash
//                             point for over 0.5 s and its customer ready to pay:
//                             0.5 s, takes the payment
//   "MetaGoodsRegister"       not carrying, idle, a goods customer ready to pay:
//                             0.5 s, takes the payment
//   "MetaGoodsStock_k"        standing, room in the arms (the first stock only
//                             once the tutorial has taken a car-wash payment):
//                             0.5 s, takes an item of goods k
//   "MetaGoodsShelf_k"        carrying goods k: 0.5 s, puts them all on shelf k; then wait
//   "MetaTrashCan"            carrying, standing: 1.5 s, throws everything away; then wait
//   "MetaUpgrade"             standing, empty arms, the dialog closed (in the
//                             tutorial only from its upgrade step): 0.5 s,
//                             opens the upgrade dialog; then wait
//   "MetaUpgradeGoodsShelf_k" standing, meta points for the next shelf: 1 s,
//                             buys it; then wait
// Entering any zone starts the bar from zero; leaving one allows jobs again and
// hides the bar. While a zone's conditions stop holding (the character walks)
// the bar stays at its fill and resumes from there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIMask.h"
#include "game/carwash/StagePin.h"
#include "game/core/SingletonCustom.h"

namespace eng {
class Collider;
}

namespace game {

class MetaCharacterAnimation;
class MetaGoods;

class MetaCharacter : public SingletonCustom<MetaCharacter> {
public:
    enum StateType : int { IDLE = 0, WALK_AND_RUN = 1, ACTION = 2, CARRY_IDLE = 3, CARRY_WALK_AND_RUN = 4 };

    static constexpr int MAX_CARRY_GOODS_NUM = 4;
    // The joystick's directions are turned this much about the vertical axis,
    // the way the shop camera looks at the floor.
    static constexpr float MOVE_TURN_DEGREES = -45.0f;
    static constexpr float BUTTON_ACTION_TIME = 0.5f;
    static constexpr float REGISTER_ACTION_TIME = 0.5f;
    static constexpr float GOODS_ACTION_TIME = 0.5f;
    static constexpr float TRASH_ACTION_TIME = 1.5f;
    static constexpr float BUY_SHELF_ACTION_TIME = 1.0f;
    static constexpr float UPGRADE_ACTION_TIME = 0.5f;
    // Seconds a car must have stood at the cash point before it can be paid for.
    static constexpr float CASH_WAIT_TIME = 0.5f;
    static constexpr float LOOK_TIME = 0.2f;
    // The tour's arrow: hidden this near its station; its tip bobs between these depths.
    static constexpr float TUTORIAL_ARROW_NEAR = 2.0f;
    static constexpr float TUTORIAL_ARROW_BOB_FROM = 1.0f, TUTORIAL_ARROW_BOB_TO = 1.5f, TUTORIAL_ARROW_BOB_TIME = 0.5f;

    // Scene data.
    eng::Ref<eng::Rigidbody> rigidbody;
    eng::Ref<MetaCharacterAnimation> charaAnimation;
    // Units per second.
    float moveSpeed = 5.0f;
    eng::Ref<eng::FloatingJoystick> joystick;
    eng::Ref<eng::UIMask> actionBarMask;
    eng::Ref<eng::SlicedSprite> actionBar;
    // The bar's group in the interface: shown while a bar runs.
    eng::Ref<eng::GameObject> actionBarRoot;
    eng::Ref<eng::Transform> actionBarAnchor;
    eng::Ref<eng::Transform> tutorialArrow;
    // Inactive templates of goods 0 to 3.
    std::vector<eng::Ref<MetaGoods>> baseGoods;
    // Where the carried items stack in the arms: item k at anchor k.
    std::vector<eng::Ref<eng::Transform>> carryGoodsAnchors;
    // The carried items, bottom of the stack first.
    std::vector<eng::Ref<MetaGoods>> carryGoodsObjList;

    float actionTimeCount = 0;
    bool isReadyAction = true;

    StateType State() const { return state_; }
    // Set by the animation driver only, when an animation starts or ends.
    void SetState(StateType s) { state_ = s; }
    bool IsCarryGoods() const { return isCarryGoods_; }
    eng::Vector2 JoystickDirection() const;

    // The option dialog or the upgrade dialog is open.
    static bool IsOpenDialog();
    void PlayIdleAnimation();
    void PlayWalkAndRunAnimation();
    void PlayActionAnimation();
    void SwtichCarryGoodsAnimation();
    // One more item of goods `_no` on top of the stack, while the arms have room.
    void TakeGoods(int _no);
    // Puts every carried item of goods `_goodsNo` on shelf `_goodsNo` (what a
    // full shelf cannot take is lost); the others drop down the stack.
    void ReplenishGoods(int _goodsNo);
    bool IsCarrySpecificGoods(int _goodsNo) const;
    int CarryCount() const { return static_cast<int>(carryGoodsObjList.size()); }
    // Turns to face `_target` over `_time` seconds.
    void LookTarget(const eng::Transform* _target, float _time);
    // One physics step of the action bar: true when it filled this step (and the
    // callback ran).
    bool UpdateActionBar(float _maxTime, const std::function<void()>& _completeCallback);
    bool IsActionBarShown() const;
    // The tour's arrow beside the character, turned toward the step's station;
    // hidden without a tour, without a station, and within 2 units of it.
    void UpdateTutorialArrow();
    bool IsShowTutorialArrow() const;
    // Payments the character took during this visit (the autoplay's line reads them).
    int PaymentCount() const { return payments_; }
    int GoodsPaymentCount() const { return goodsPayments_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerStay(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

private:
    static bool IsPinching();
    StagePin actionBarPin_;
    void ShowActionBar(bool show);
    void SetActionBarFill(float fill);
    void Zone(const std::string& tag, eng::Transform* station);
    void PressWasherButton(int no);
    void CarWashPayment();
    void GoodsPayment();
    void DestroyCarriedGoods();
    void TakeFromStock(int no);
    void PutOnShelf(int no);
    void ThrowAway();

    void ShowTutorialArrow(bool show);

    StateType state_ = IDLE;
    bool isCarryGoods_ = false;
    int payments_ = 0;
    int goodsPayments_ = 0;
};

}  // namespace game
