/*
 * Turns the engine's touches into a table of world points, one row per slot and one column each
 * for DOWN, MOVE and UP. Update classifies each touch, Record stores its point, time and delta,
 * and CastRay keeps what lies under it. Most queries only read this table, so they describe the
 * latest Update and must run after it within a frame. A slot is the engine's touch index, and the
 * type MAX marks an idle one.
 */
#include "game/core/TouchManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

namespace game {

using eng::Vector2;
using eng::Vector3;

namespace {
std::string Num(float v) {
    char buf[32];
    // Drops trailing zeros: 0.5 prints as 0.5, where std::to_string would give 0.500000.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

void TouchManager::Awake() {
    mStartCheckFlg = true;
    mMultiTouchFlg = false;
    mTouchFingerNo.fill(-1);
    mTouchType.fill(MAX);
    if (!mLayoutCamera) mLayoutCamera = eng::FindObjectOfType<eng::UICamera>();
    const Vector2 native = NativeResolution();
    // Screen pixels per native unit, measured once here: a 1500-pixel-wide screen over a native
    // width of 750 gives 2.
    mNativeScale = {static_cast<float>(eng::Screen::Width()) / native.x,
                    static_cast<float>(eng::Screen::Height()) / native.y};
}

eng::Vector2 TouchManager::NativeResolution() const {
    const eng::UICamera* ui = mLayoutCamera.Get();
    // Awake divides by this result, so a missing camera or a size of zero is replaced by the size
    // of a default-constructed camera.
    if (ui && ui->nativeWidth > 0 && ui->nativeHeight > 0) return ui->NativeResolution();
    return eng::UICamera{}.NativeResolution();
}

// ---------------------------------------------------------------- the refresh

void TouchManager::Update() {
    // Every slot starts the frame idle, and only slots with a touch are set again. Their old
    // positions stay in the table.
    mTouchType.fill(MAX);
    const int count = eng::Input::touchCount();
    for (int i = 0; i < TOUCH_MAX; ++i) {
        if (i >= count) continue;
        const eng::Touch touch = eng::Input::GetTouch(i);
        TOUCH_TYPE type = MOVE;
        switch (touch.phase) {
            case eng::TouchPhase::Began:
                type = DOWN;
                mTouchTime[i] = 0;
                break;
            case eng::TouchPhase::Moved:
            // A resting finger counts as MOVE, so the slot stays active for as long as it is held.
            case eng::TouchPhase::Stationary:
                type = MOVE;
                break;
            case eng::TouchPhase::Ended:
            // A touch cancelled by the system ends like a lifted finger, so code waiting for UP is
            // not left hanging.
            case eng::TouchPhase::Canceled:
                type = UP;
                break;
        }
        mTouchType[i] = type;
        Record(i, type, ScreenToWorld(touch.position));
    }
}

void TouchManager::Record(int slot, TOUCH_TYPE type, const Vector3& p) {
    if (type == DOWN) {
        mTouchPosPrev[slot] = p;
        mTouchTime[slot] = 0;
    } else {
        // On the first MOVE this is the landing point, because DOWN also fills the MOVE column.
        // Landing at (10, 20) and moving to (13, 24) gives a delta of (3, 4).
        mTouchPosPrev[slot] = mTouchPos[slot][type];
    }
    // Also runs on the DOWN frame, so a new touch starts at one frame's time rather than 0. It
    // uses scaled time and stops when the time scale is 0.
    mTouchTime[slot] += eng::Time::DeltaTime();
    mTouchPos[slot][type] = p;
    // At UP the delta keeps the last MOVE frame's value: the scroll view flicks with it.
    if (type != UP) mTouchDeltaPos[slot] = mTouchPos[slot][type] - mTouchPosPrev[slot];
    // The MOVE column holds the latest position from the first frame on.
    if (type == DOWN) mTouchPos[slot][MOVE] = p;
    CastRay(slot, mTouchPos[slot][type]);
}

void TouchManager::CastRay(int slot, const Vector3& world) {
    const eng::Camera* cam = myCamera.Get();
    if (!cam) {
        mHitObj[slot] = {};  // no camera, no ray
        return;
    }
    // The table holds world points, so the point goes back through the same camera to screen space
    // to get its ray.
    mRay = cam->ScreenPointToRay(cam->WorldToScreenPoint(world));
    eng::RaycastHit hit;
    const bool any = eng::Physics::Raycast(mRay, &hit, eng::Physics::Infinity, eng::LayerMask::DefaultRaycastLayers);
    // A miss overwrites the old hit, so an object the finger has left is no longer reported.
    mHitObj[slot] = any ? hit : eng::RaycastHit{};
}

Vector3 TouchManager::ScreenToWorld(const Vector2& screen) {
    if (const eng::Camera* cam = myCamera.Get()) return cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Update comes here for every touch on every frame; the flag limits the warning to one.
    if (!warnedNoCamera_) {
        eng::Log::Warning("TouchManager: no camera set; touch positions are screen pixels");
        warnedNoCamera_ = true;
    }
    return {screen.x, screen.y, 0};
}

Vector3 TouchManager::WorldToScreen(const Vector3& world) const {
    if (const eng::Camera* cam = myCamera.Get()) return cam->WorldToScreenPoint(world);
    // Mirrors ScreenToWorld, which hands out pixels when there is no camera, so a round trip still
    // returns the same point.
    return {world.x, world.y, 0};
}

// ---------------------------------------------------------------- queries

bool TouchManager::CheckTouchFlg(TOUCH_TYPE _type, int _fingerNo) const {
    return ValidSlot(_fingerNo) && mTouchType[_fingerNo] == _type;
}

bool TouchManager::TouchFlg(int _fingerNo) const { return ValidSlot(_fingerNo) && mTouchType[_fingerNo] != MAX; }

Vector3 TouchManager::GetTouchPos(TOUCH_TYPE _type, int _fingerNo) const {
    if (!ValidSlot(_fingerNo)) return {0, 0, 0};
    // MAX asks for whatever the slot is doing now, and an idle slot gives the zero vector. A named
    // column instead returns its last recorded point even after the finger has gone.
    if (_type == MAX) {
        const TOUCH_TYPE now = mTouchType[_fingerNo];
        return now == MAX ? Vector3(0, 0, 0) : mTouchPos[_fingerNo][now];
    }
    if (_type < DOWN || _type > UP) return {0, 0, 0};
    return mTouchPos[_fingerNo][_type];
}

Vector3 TouchManager::GetTouchPosPrev(TOUCH_TYPE _type, int _fingerNo) const {
    if (!ValidSlot(_fingerNo)) return {0, 0, 0};
    if (_type == MAX && mTouchType[_fingerNo] == MAX) return {0, 0, 0};
    // There is one previous point per slot, not one per column; the type matters only for the idle
    // check above.
    return mTouchPosPrev[_fingerNo];
}

Vector3 TouchManager::GetTouchPosToNativeScale(TOUCH_TYPE _type, int _fingerNo) {
    mCalcVector3 = GetTouchPos(_type, _fingerNo);
    mCalcVector3.x *= mNativeScale.x;
    mCalcVector3.y *= mNativeScale.y;
    eng::Log::Info("native_x:" + Num(mNativeScale.x) + " y:" + Num(mNativeScale.y));
    return mCalcVector3;
}

int TouchManager::GetTouchCount() const { return std::min(eng::Input::touchCount(), TOUCH_MAX); }

// Uses the engine's full count, unlike GetTouchCount, which is capped at TOUCH_MAX.
bool TouchManager::IsMultiTouch() const { return eng::Input::touchCount() > 1; }

Vector3 TouchManager::GetDeltaPos(int _fingerNo) const {
    return ValidSlot(_fingerNo) ? mTouchDeltaPos[_fingerNo] : Vector3(0, 0, 0);
}

float TouchManager::GetTouchTime(int _fingerNo) const { return ValidSlot(_fingerNo) ? mTouchTime[_fingerNo] : 0.0f; }

float TouchManager::MoveLength(int _fingerNo) const {
    if (!ValidSlot(_fingerNo)) return 0;
    // The straight distance from the landing point to the latest MOVE point, not the path
    // travelled: a finger that goes out and comes back measures 0.
    return glm::distance(mTouchPos[_fingerNo][DOWN], mTouchPos[_fingerNo][MOVE]);
}

Vector2 TouchManager::MoveVec2Length(int _fingerNo) {
    if (!ValidSlot(_fingerNo)) return {0, 0};
    const Vector3& down = mTouchPos[_fingerNo][DOWN];
    const Vector3& move = mTouchPos[_fingerNo][MOVE];
    // Each axis loses its sign: from (10, 10) to (4, 18) gives (6, 8). MoveDir keeps the
    // direction.
    mCalcVector2 = {std::fabs(move.x - down.x), std::fabs(move.y - down.y)};
    return mCalcVector2;
}

Vector3 TouchManager::MoveDir(int _fingerNo) {
    if (!ValidSlot(_fingerNo)) return {0, 0, 0};
    return DirVec3(mTouchPos[_fingerNo][DOWN], mTouchPos[_fingerNo][MOVE]);
}

bool TouchManager::CheckTouchInArea(const Vector3& _center, const Vector2& _size, int _fingerNo) const {
    const Vector3 p = GetTouchPos(MAX, _fingerNo);
    const float hw = _size.x * 0.5f;
    const float hh = _size.y * 0.5f;
    // The edges belong to the area: centre (0, 0) with size (100, 40) accepts x from -50 to 50 and
    // y from -20 to 20.
    return p.x >= _center.x - hw && p.x <= _center.x + hw && p.y >= _center.y - hh && p.y <= _center.y + hh;
}

// ---------------------------------------------------------------- ray casts

bool TouchManager::CheckRayHit(int _fingerNo) {
    if (!TouchFlg(_fingerNo)) return false;  // an idle slot has no point to cast through
    // Casts again so that objects moved since Update are found, and replaces the stored hit that
    // CheckHitObject and GetHitObj read.
    CastRay(_fingerNo, mTouchPos[_fingerNo][mTouchType[_fingerNo]]);
    return static_cast<bool>(mHitObj[_fingerNo].collider);
}

bool TouchManager::CheckHitObject(const eng::GameObject* _checkObj, int _fingerNo) const {
    if (!_checkObj) return false;
    auto hits = [&](int slot) {
        if (!TouchFlg(slot)) return false;
        const eng::Collider* c = mHitObj[slot].collider.Get();
        // The collider must sit on the object itself; a hit on a child's collider does not count
        // for the parent.
        return c && c->gameObject() == _checkObj;
    };
    // -1 means any finger; idle slots are passed over, so a hit left from an earlier touch cannot
    // match.
    if (_fingerNo == -1) {
        for (int s = 0; s < TOUCH_MAX; ++s)
            if (hits(s)) return true;
        return false;
    }
    return hits(_fingerNo);
}

bool TouchManager::CheckHitObject(const eng::Camera* _checkCamera, const eng::GameObject* _checkObj, int _fingerNo) {
    if (!_checkCamera || !_checkObj || !TouchFlg(_fingerNo)) return false;
    // The point returns to the screen through the manager's own camera, then a ray leaves through
    // the given one. The stored hits stay as they are.
    const Vector3 screen = WorldToScreen(GetTouchPos(MAX, _fingerNo));
    mRay = _checkCamera->ScreenPointToRay(screen);
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(mRay, &hit, eng::Physics::Infinity, eng::LayerMask::DefaultRaycastLayers)) return false;
    const eng::Collider* c = hit.collider.Get();
    return c && c->gameObject() == _checkObj;
}

const eng::RaycastHit& TouchManager::GetHitObj(int _fingerNo) const {
    // A static empty hit gives the returned reference something lasting to point to when the slot
    // is invalid.
    static const eng::RaycastHit kNone{};
    return ValidSlot(_fingerNo) ? mHitObj[_fingerNo] : kNone;
}

// ---------------------------------------------------------------- vector helpers

float TouchManager::Length(const Vector3& _obj, const Vector3& _target) { return glm::distance(_obj, _target); }

float TouchManager::Length(const Vector3& _vec) { return glm::length(_vec); }

Vector3 TouchManager::DirVec3(const Vector3& _obj, const Vector3& _target) {
    mCalcVector3Buf = _target - _obj;
    const float len = glm::length(mCalcVector3Buf);
    // Points that nearly coincide have no direction; returning zero avoids dividing by a length of
    // about 0.
    mCalcVector3 = len > 0.00001f ? mCalcVector3Buf / len : Vector3(0, 0, 0);
    return mCalcVector3;
}

Vector2 TouchManager::DirVec2(const Vector3& _obj, const Vector3& _target) {
    const Vector3 d = DirVec3(_obj, _target);
    // z is dropped after normalizing, so the result can be shorter than 1: an offset of (3, 0, 4)
    // gives (0.6, 0).
    mCalcVector2 = {d.x, d.y};
    return mCalcVector2;
}

float TouchManager::Rot(const Vector3& _obj, const Vector3& _target) {
    // atan2 yields -180 to 180, and negative angles are shifted up a turn. A target straight below
    // gives -90, returned as 270; one to the right gives 0.
    const float deg = std::atan2(_target.y - _obj.y, _target.x - _obj.x) * 57.29578f;
    return deg < 0 ? deg + 360.0f : deg;
}

}  // namespace game
