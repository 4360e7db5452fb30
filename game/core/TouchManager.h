// Every finger of the game passes through here. Once per frame, before any
// gameplay behaviour, the engine's touch list becomes four slots: slot i is the
// i-th touch of this frame's list (not a finger identity), with a phase (DOWN,
// MOVE, UP for one frame each, MAX when idle), world positions through the
// interface camera, the hold time, the last movement and a physics ray cast, so
// that callers can ask "is finger 0 on this button?".
//
// Positions stay in the slot after its touch ends (stale, not cleared); the
// position queries with MAX ask for the slot's current phase instead.
#pragma once

#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UICamera.h"
#include "game/core/SingletonCustom.h"

namespace game {

class TouchManager : public SingletonCustom<TouchManager> {
public:
    static constexpr int TOUCH_MAX = 4;
    enum TOUCH_TYPE : int { DOWN = 0, MOVE = 1, UP = 2, MAX = 3 };
    // Refreshes before every gameplay behaviour of the frame.
    static constexpr int EXECUTION_ORDER = -1000;

    std::array<TOUCH_TYPE, TOUCH_MAX> mTouchType{};
    std::array<std::array<eng::Vector3, 3>, TOUCH_MAX> mTouchPos{};  // [slot][DOWN, MOVE, UP]
    std::array<eng::Vector3, TOUCH_MAX> mTouchPosPrev{};
    std::array<eng::Vector3, TOUCH_MAX> mTouchDeltaPos{};
    std::array<float, TOUCH_MAX> mTouchTime{};  // seconds since the touch began
    std::array<eng::RaycastHit, TOUCH_MAX> mHitObj{};
    eng::Ray mRay;

    // The interface camera: touch points become world positions through it and
    // the rays are cast through it (set in the scene; SetCamera replaces it).
    eng::Ref<eng::Camera> myCamera;
    // The sprite toolkit's camera, read for its native resolution.
    eng::Ref<eng::UICamera> mLayoutCamera;
    eng::Vector2 mNativeScale{1, 1};  // screen pixels per native pixel, x and y
    std::array<int, TOUCH_MAX> mTouchFingerNo{};  // reserved: nothing reads it

    // Debug drawing of the development editor; nothing at run time.
    bool mStartCheckFlg = false;
    bool mMultiTouchFlg = false;
    bool SHOW_TOUCH_MARKER = false;
    bool DebugFlg = false;
    float GizumoRadius = 50;
    std::vector<eng::Ref<eng::GameObject>> mTouchMarker;

    // Scratch values; some queries leave their last result here.
    eng::Vector3 mCalcVector3{0, 0, 0};
    eng::Vector2 mCalcVector2{0, 0};
    eng::Vector3 mCalcVector3Buf{0, 0, 0};
    eng::Vector2 mCalcVector2Buf{0, 0};

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    // Phases of a slot (0..3) this frame.
    bool CheckTouchDown(int _fingerNo) const { return CheckTouchFlg(DOWN, _fingerNo); }
    bool CheckTouchMove(int _fingerNo) const { return CheckTouchFlg(MOVE, _fingerNo); }
    bool CheckTouchUp(int _fingerNo) const { return CheckTouchFlg(UP, _fingerNo); }
    bool CheckTouchFlg(TOUCH_TYPE _type, int _fingerNo) const;
    // In any phase (not MAX).
    bool TouchFlg(int _fingerNo) const;

    // World positions. MAX asks for the slot's current phase; zero when idle.
    eng::Vector3 GetTouchPos(TOUCH_TYPE _type, int _fingerNo) const;
    eng::Vector3 GetTouchPosPrev(TOUCH_TYPE _type, int _fingerNo) const;
    // As GetTouchPos, with x and y times mNativeScale.
    eng::Vector3 GetTouchPosToNativeScale(TOUCH_TYPE _type, int _fingerNo);

    // The engine's touch count, at most TOUCH_MAX.
    int GetTouchCount() const;
    bool IsMultiTouch() const;
    eng::Vector3 GetDeltaPos(int _fingerNo) const;
    eng::Vector3 GetMouseDeltaPos() const { return GetDeltaPos(0); }
    float GetTouchTime(int _fingerNo) const;

    // How far the finger has travelled from where it landed.
    float MoveLength(int _fingerNo) const;
    eng::Vector2 MoveVec2Length(int _fingerNo);
    eng::Vector3 MoveDir(int _fingerNo);
    // The current position inside the rectangle of centre _center and full size
    // _size, edges included; z is ignored.
    bool CheckTouchInArea(const eng::Vector3& _center, const eng::Vector2& _size, int _fingerNo) const;

    // Casts the slot's ray now; true if it hit.
    bool CheckRayHit(int _fingerNo);
    // The slot is in a phase and its last ray hit _checkObj; -1 asks every slot.
    bool CheckHitObject(const eng::GameObject* _checkObj, int _fingerNo) const;
    // A fresh, unbounded ray from _checkCamera through the slot's screen point;
    // true if the first collider it hits belongs to _checkObj. An idle slot has no
    // screen point and answers false.
    bool CheckHitObject(const eng::Camera* _checkCamera, const eng::GameObject* _checkObj, int _fingerNo);
    const eng::RaycastHit& GetHitObj(int _fingerNo) const;
    void SetCamera(eng::Camera* _camera) { myCamera = _camera; }

    // Plain vector helpers.
    static float Length(const eng::Vector3& _obj, const eng::Vector3& _target);
    static float Length(const eng::Vector3& _vec);
    eng::Vector3 DirVec3(const eng::Vector3& _obj, const eng::Vector3& _target);
    eng::Vector2 DirVec2(const eng::Vector3& _obj, const eng::Vector3& _target);
    // Angle of _target - _obj in the x-y plane, degrees in [0, 360).
    static float Rot(const eng::Vector3& _obj, const eng::Vector3& _target);

    // The native resolution of the layout camera (the reference 750 x 1334
    // when the scene gave none).
    eng::Vector2 NativeResolution() const;

protected:
    void Awake() override;
    void Update() override;

private:
    static bool ValidSlot(int slot) { return slot >= 0 && slot < TOUCH_MAX; }
    eng::Vector3 ScreenToWorld(const eng::Vector2& screen);
    eng::Vector3 WorldToScreen(const eng::Vector3& world) const;
    void Record(int slot, TOUCH_TYPE type, const eng::Vector3& p);
    void CastRay(int slot, const eng::Vector3& world);

    bool warnedNoCamera_ = false;
};

}  // namespace game
