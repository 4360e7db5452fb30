/*
 * Runs the shop's tour as a state machine: a step number, a playing flag and a saved copy of the
 * step. Init restores the step, Advance moves it on by one when the caller names the current step,
 * and Finish ends the tour. Stations ask through the static IsPlaying and IsStep, which need no
 * instance at hand. Two parallel lookups turn a step into a place on the stage: one for the guide
 * arrow, one for the station itself.
 */
#include "game/carwash/MetaTutorialManager.h"

#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Transform.h"
#include "game/carwash/MetaCarWashButton.h"
#include "game/carwash/MetaGoodsShelf.h"
#include "game/carwash/MetaGoodsStock.h"
#include "game/carwash/MetaRegister.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/carwash/MetaUpgradeArea.h"
#include "game/save/MetaGameSaveData.h"

namespace game {

namespace {

// Asked by every station every frame: found once, not looked up each time.
const MetaTutorialManager* Tour() {
    static eng::Ref<MetaTutorialManager> cached;
    // The search runs again on each call while no tour has been found.
    if (!cached) cached = eng::FindObjectOfType<MetaTutorialManager>(true);
    return cached.Get();
}

// The guide arrow that opens each step; steps 8 and 9 open without one.
constexpr int kNoArrow = -1;
// Indexed by StateType, so the order here must follow that enum and not ArrowType, whose values
// differ: step 3, the car-wash payment, maps to arrow 4, and step 7, the upgrade, to arrow 3.
constexpr int kStepArrow[] = {
    MetaUIManager::ARROW_CAR_WASH_BUTTON_0, MetaUIManager::ARROW_CAR_WASH_BUTTON_1, MetaUIManager::ARROW_CAR_WASH_BUTTON_2,
    MetaUIManager::ARROW_CAR_WASH_REGISTER, MetaUIManager::ARROW_GOODS_STOCK_0,     MetaUIManager::ARROW_GOODS_SHELF_0,
    MetaUIManager::ARROW_GOODS_REGISTER,    MetaUIManager::ARROW_UPGRADE_AREA,      kNoArrow,
    kNoArrow,
};

eng::Transform* ArrowAnchor(MetaTutorialManager::StateType step) {
    const MetaStageManager* stage = MetaStageManager::Instance();
    if (!stage) return nullptr;
    switch (step) {
        case MetaTutorialManager::CAR_WASH_BUTTON_0:
        case MetaTutorialManager::CAR_WASH_BUTTON_1:
        case MetaTutorialManager::CAR_WASH_BUTTON_2: {
            // Steps 0 to 2 double as washer numbers, so the step is passed on as the index.
            const MetaCarWashButton* b = stage->WasherButton(step);
            return b ? b->arrowAnchor.Get() : nullptr;
        }
        case MetaTutorialManager::PAYMENT_CAR_WASH:
            return stage->carWashRegister ? stage->carWashRegister->arrowAnchor.Get() : nullptr;
        case MetaTutorialManager::TAKE_GOODS: {
            const MetaGoodsStock* s = stage->GoodsStock(0);
            return s ? s->arrowAnchor.Get() : nullptr;
        }
        case MetaTutorialManager::REPLENISH_GOODS: {
            const MetaGoodsShelf* s = stage->GoodsShelf(0);
            return s ? s->arrowAnchor.Get() : nullptr;
        }
        case MetaTutorialManager::PAYMENT_GOODS:
            return stage->goodsRegister ? stage->goodsRegister->arrowAnchor.Get() : nullptr;
        case MetaTutorialManager::UPGRADE: return stage->upgradeArea ? stage->upgradeArea->arrowAnchor.Get() : nullptr;
        default: return nullptr;
    }
}

}  // namespace

bool MetaTutorialManager::IsPlaying() {
    const MetaTutorialManager* t = Tour();
    return t && t->IsPlayingTutorial;
}

bool MetaTutorialManager::IsStep(StateType step) {
    const MetaTutorialManager* t = Tour();
    return t && t->IsPlayingTutorial && t->state == step;
}

void MetaTutorialManager::Init() {
    // MetaUIManager::OnEnable dims the shop through IsStep, which is false until this flag is set.
    // Init therefore switches the dimming on itself when it resumes at the last step.
    IsPlayingTutorial = true;
    const int saved = MetaGameSaveData::GetTutorialState();
    // A saved 2 restarts at 0 and a saved 5 at 4, while a saved 8 stays 8. The rewound step is
    // saved again by SetState.
    if (saved <= PAYMENT_CAR_WASH) {
        SetState(CAR_WASH_BUTTON_0);
        ShowStepArrow(CAR_WASH_BUTTON_0);
    } else if (saved <= PAYMENT_GOODS) {
        SetState(TAKE_GOODS);
    } else {
        SetState(static_cast<StateType>(saved));
    }
    // Back in the shop at the last step: it still only asks for the way home.
    if (state == RETURN_MAIN_GAME)
        if (MetaUIManager* ui = MetaUIManager::Instance())
            if (ui->tutorialFadeObj) ui->tutorialFadeObj->SetActive(true);
}

void MetaTutorialManager::SetState(StateType _type) {
    state = _type;
    // Each step reaches the disk the moment it is reached (or with the event
    // that reached it, when one is being saved around it).
    eng::Prefs::Transaction step;
    MetaGameSaveData::SetTutorialState(_type);
}

bool MetaTutorialManager::Advance(StateType from) {
    // The test of `from` gives a late or repeated call no effect: a second Advance(TAKE_GOODS)
    // finds the state at REPLENISH_GOODS and returns false. The last step is refused because it
    // has no successor.
    if (!IsPlayingTutorial || state != from || from >= RETURN_MAIN_GAME) return false;
    const auto next = static_cast<StateType>(from + 1);
    SetState(next);
    ShowStepArrow(next);
    return true;
}

void MetaTutorialManager::Finish() {
    // Once this is cleared, IsPlaying, IsStep and Advance answer false until Init runs again.
    IsPlayingTutorial = false;
    eng::Prefs::Transaction done;
    MetaGameSaveData::SetPlayedTutorial();
}

eng::Transform* MetaTutorialManager::StepTarget(StateType step) {
    const MetaStageManager* stage = MetaStageManager::Instance();
    if (!stage) return nullptr;
    switch (step) {
        case CAR_WASH_BUTTON_0:
        case CAR_WASH_BUTTON_1:
        case CAR_WASH_BUTTON_2: {
            MetaCarWashButton* b = stage->WasherButton(step);
            return b ? b->transform() : nullptr;
        }
        case PAYMENT_CAR_WASH: return stage->carWashRegister ? stage->carWashRegister->transform() : nullptr;
        case TAKE_GOODS: {
            MetaGoodsStock* s = stage->GoodsStock(0);
            return s ? s->transform() : nullptr;
        }
        case REPLENISH_GOODS: {
            MetaGoodsShelf* s = stage->GoodsShelf(0);
            return s ? s->transform() : nullptr;
        }
        case PAYMENT_GOODS: return stage->goodsRegister ? stage->goodsRegister->transform() : nullptr;
        case UPGRADE: return stage->upgradeArea ? stage->upgradeArea->transform() : nullptr;
        default: return nullptr;
    }
}

void MetaTutorialManager::ShowStepArrow(StateType step) {
    // The range is checked before the table is read. A step without an arrow returns early and
    // leaves arrows already shown as they are.
    if (step < 0 || step > RETURN_MAIN_GAME || kStepArrow[step] == kNoArrow) return;
    MetaUIManager* ui = MetaUIManager::Instance();
    const eng::Transform* at = ArrowAnchor(step);
    if (ui && at) ui->ShowArrow(static_cast<MetaUIManager::ArrowType>(kStepArrow[step]), at->Position(), true);
}

}  // namespace game
