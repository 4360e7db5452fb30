/*
 * Turns a touch into one stroke of the selected crusher: down, a short stop, and back up. Update
 * accepts the touch and calls Action; the end of the downward tween calls Arrive, and the end of
 * the return calls Rest, so state runs IDLE, MOVING_DOWN, STOP, MOVING_UP, IDLE. The hit list and
 * isHit belong to one stroke and are cleared in Rest. Init has to place a crusher first, or Action
 * does nothing.
 */
#include "game/stage/ControllerManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioManager.h"
#include "game/core/TouchManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/save/GameSaveData.h"
#include "game/stage/CrushObject.h"
#include "game/stage/CrusherListManager.h"
#include "game/stage/CrusherScript.h"
#include "game/stage/MainScene.h"

namespace game {

CrusherScript* ControllerManager::CrusherObj() const { return crusherObj.Get(); }
void ControllerManager::SetCrusherObj(CrusherScript* crusher) { crusherObj = crusher; }

void ControllerManager::Init() {
    // The old crusher and the stroke state are cleared before anything can fail, so an early
    // return below leaves no crusher rather than the previous one.
    if (CrusherScript* old = crusherObj.Get()) eng::Destroy(old->gameObject());
    crusherObj.Reset();
    operationType = WASHER;
    state = IDLE;
    hitObjectList.clear();
    isHit = false;

    CrusherListManager* list = CrusherListManager::Instance();
    if (!list) return;
    const int no = GameSaveData::GetSelectCrusherNo();
    CrusherScript* crusher = list->InstantiateObj(no);
    if (!crusher) {
        eng::Log::Error("ControllerManager: crusher " + std::to_string(no) + " cannot be placed");
        return;
    }
    crusher->SetCategory(list->GetCategory(no));
    crusher->transform()->SetParent(crusherAnchor.Get(), false);
    crusher->transform()->SetLocalPosition({0, 0, 0});
    // Init comes after the category, parent and position are set, so it can rely on them.
    crusher->Init();
    crusherObj = crusher;
}

void ControllerManager::Update() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const GameManager::StateType s = gm->CurrentState();
    if (s != GameManager::TITLE && s != GameManager::MAIN) return;
    MainScene* main = MainScene::Instance();
    if (!main || !main->IsCanOperate()) return;
    if (CommonUIManager* common = CommonUIManager::Instance(); common && common->IsOpenOptionDialog()) return;
    TouchManager* touch = TouchManager::Instance();
    if (!touch || !touch->CheckTouchDown(0)) return;
    if (!main->IsCanPlayWaterEffect()) return;
    if (operationType == NONE) operationType = WASHER;
    // A touch during a stroke is dropped, not queued.
    if (operationType == WASHER && state == IDLE) Action();
}

void ControllerManager::Action() {
    CrusherScript* crusher = crusherObj.Get();
    eng::GameObject* part = crusher ? crusher->obj.Get() : nullptr;
    // Tested before state changes: without a part no tween would run, and nothing would bring
    // state back to IDLE.
    if (!part) return;
    if (state == IDLE) state = MOVING_DOWN;
    strokeCount++;
    eng::Tween::LocalMove(part->transform(), crusher->CrushLocalPos(), MOVE_TIME)
        .SetEase(eng::Ease::InQuad)
        .OnComplete([self = eng::Ref<ControllerManager>(this)] {
            if (ControllerManager* c = self.Get()) c->Arrive();
        });
    // Runs beside the move with the same time and easing. It has no callback; the move alone
    // drives the state.
    eng::Tween::LocalRotate(part->transform(), crusher->CrushRot(), MOVE_TIME).SetEase(eng::Ease::InQuad);
    if (AudioManager* audio = AudioManager::Instance())
        audio->SePlay(AudioManager::SE_INDEX::CRUSHER_MOVE, false, 0, 1, 1, 0);
}

void ControllerManager::Arrive() {
    // STOP holds until the return move's OnStart sets MOVING_UP, so touches are still dropped
    // during the wait.
    state = STOP;
    CrusherScript* crusher = crusherObj.Get();
    eng::GameObject* part = crusher ? crusher->obj.Get() : nullptr;
    if (!part) return;
    eng::Tween::LocalMove(part->transform(), crusher->DefaultLocalPos(), MOVE_TIME)
        .SetEase(eng::Ease::InQuad)
        .SetDelay(DELAY_TIME)
        .OnStart([self = eng::Ref<ControllerManager>(this)] {
            if (ControllerManager* c = self.Get()) c->state = MOVING_UP;
        })
        .OnComplete([self = eng::Ref<ControllerManager>(this)] {
            if (ControllerManager* c = self.Get()) c->Rest();
        });
    // Needs the same delay as the move, or the part would turn back before it rises.
    eng::Tween::LocalRotate(part->transform(), crusher->DefaultRot(), MOVE_TIME)
        .SetEase(eng::Ease::InQuad)
        .SetDelay(DELAY_TIME);
}

void ControllerManager::Rest() {
    state = IDLE;
    // Emptied for the next stroke, in which the same object may be listed again.
    hitObjectList.clear();
    // A stroke that ended without isHit being set breaks the combo. The flag is cleared only after
    // this test, ready for the next stroke.
    if (!isHit) {
        if (MainScene* main = MainScene::Instance()) main->ResetComboCount();
    }
    isHit = false;
}

bool ControllerManager::IsHitObject(const CrushObject* _obj) const {
    return std::any_of(hitObjectList.begin(), hitObjectList.end(),
                       [_obj](const eng::Ref<CrushObject>& o) { return o.Get() == _obj; });
}

// Adds without looking for duplicates; IsHitObject tells a caller whether the object is already
// listed.
void ControllerManager::AddHitObjectList(CrushObject* _obj) { hitObjectList.emplace_back(_obj); }

}  // namespace game
