/*
 * Answers questions about halves of the screen from two sources. GetTouchPos reads raw engine
 * touches in pixels, while the down, up and double-tap checks use the slots that TouchManager
 * refreshed earlier in the frame. Update runs a small double-tap machine per half, whose result
 * waits in arrayIsDoubleTap until CheckDoubleTouch collects it.
 */
#include "game/core/TouchHelper.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "game/core/StateBaseClass.h"
#include "game/save/GameSaveData.h"

namespace game {

namespace {
eng::Vector2 CurrentScreenSize() {
    return {static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height())};
}
}  // namespace

void TouchHelper::Awake() {
    screenSize = CurrentScreenSize();
    arrayPrevTouchTime.fill(DOUBLE_TAP_CHECK_TIME);
    arrayStartDoubleTap.fill(false);
    arrayIsDoubleTap.fill(false);
}

bool TouchHelper::IsTouchInput() const { return eng::Input::touchCount() >= 1; }

int TouchHelper::GetTouchCount() const { return eng::Input::touchCount(); }

eng::Vector3 TouchHelper::GetTouchPos(TouchType _type) const {
    const int count = eng::Input::touchCount();
    if (count == 0) return {0, 0, 0};
    const float half = screenSize.y * 0.5f;
    for (int i = 0; i < count; ++i) {
        const eng::Vector2 p = eng::Input::GetTouch(i).position;
        // Both tests are strict, so a touch exactly on the middle line (500 on a 1000-pixel
        // screen) matches neither half and can only be returned by the fallback below.
        if ((_type == TOP && p.y > half) || (_type == BOTTOM && p.y < half)) return {p.x, p.y, 0};
    }
    const eng::Vector2 first = eng::Input::GetTouch(0).position;
    return {first.x, first.y, 0};
}

bool TouchHelper::CheckTouchPhase(TouchType _type, TouchManager::TOUCH_TYPE phase) const {
    if (StateBaseClass::CheckPauseFlg(StateBaseClass::GAME)) return false;
    const TouchManager* tm = TouchManager::Instance();
    if (!tm) return false;
    const bool anyHalf = GameSaveData::CheckSelectMainGameMode(GameSaveData::MainGameMode::MAIN);
    // The middle of what the interface camera shows: the reference area sits in
    // the middle of any screen shape, so that is its own middle.
    const eng::UICamera* ui = tm->mLayoutCamera.Get();
    const float half = ui ? ui->ShownArea().center().y : tm->NativeResolution().y * 0.5f;
    for (int slot = 0; slot < TOUCH_MAX; ++slot) {
        if (!tm->CheckTouchFlg(phase, slot)) continue;
        // A single finger satisfies both BOTTOM and TOP here, so both double-tap timers run on the
        // same taps.
        if (anyHalf) return true;
        // The DOWN column keeps the landing point until the slot's next touch, so dragging across
        // the middle does not change the half. A point exactly on the middle counts as TOP.
        const float y = tm->GetTouchPos(TouchManager::DOWN, slot).y;
        if ((_type == TOP && y >= half) || (_type == BOTTOM && y < half)) return true;
    }
    return false;
}

bool TouchHelper::CheckTouchDown(TouchType _type) const { return CheckTouchPhase(_type, TouchManager::DOWN); }

bool TouchHelper::CheckTouchUp(TouchType _type) const { return CheckTouchPhase(_type, TouchManager::UP); }

bool TouchHelper::CheckDoubleTouch(TouchType _type) {
    // The value indexes a two-element array, so anything else is turned away first.
    if (_type < BOTTOM || _type > TOP) return false;
    const bool tapped = arrayIsDoubleTap[_type];
    // Reading consumes the result; an uncollected one lasts until the next first tap in that half
    // clears it.
    arrayIsDoubleTap[_type] = false;
    return tapped;
}

void TouchHelper::Update() {
    // A desktop window can be resized; the halves follow it.
    screenSize = CurrentScreenSize();
    // The tap timers stand still during the pause, but the screen size above is kept current.
    if (StateBaseClass::CheckPauseFlg(StateBaseClass::GAME)) return;
    for (TouchType h : {BOTTOM, TOP}) {
        if (arrayStartDoubleTap[h]) {
            arrayPrevTouchTime[h] += eng::Time::DeltaTime();
            // Expiry is tested before the tap. With the timer starting from 0, a second tap after
            // 0.15 seconds makes a pair, while one at 0.2 or later does not.
            if (arrayPrevTouchTime[h] >= DOUBLE_TAP_CHECK_TIME) {
                arrayStartDoubleTap[h] = false;
                arrayIsDoubleTap[h] = false;
                arrayPrevTouchTime[h] = 0;
            } else if (CheckTouchDown(h)) {
                arrayIsDoubleTap[h] = true;
                arrayStartDoubleTap[h] = false;
                arrayPrevTouchTime[h] = 0;
            }
        } else if (CheckTouchDown(h)) {
            // The timer is not reset here: it starts at the full window, so the
            // very first tap's window closes on the next frame.
            arrayIsDoubleTap[h] = false;
            arrayStartDoubleTap[h] = true;
        }
    }
}

}  // namespace game
