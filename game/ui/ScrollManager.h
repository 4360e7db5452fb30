// The scroll view: a finger dragged inside a rectangle moves a content object
// along one axis (vertical, horizontal or depth), with inertia after release,
// bounds with an elastic margin while dragging, optional anchor positions the
// content snaps to (paging), and an optional scroll bar that follows it.
//
// Two states: checking touches (StateScrollCheck) and gliding to a target
// (StateAutoScroll). A release, ForcingMove or MovePos(position) starts the
// glide; arriving returns to checking. Positions are local positions of the
// content object unless said otherwise; the finger's movement is in interface
// units and moves the content by as much on screen.
//
//   scroll->SetEndAnchorPos(-720, 0, 0);       // the far end of the list
//   if (!scroll->IsScrollMove()) Choose(item);  // a tap, not the end of a drag
#pragma once

#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/StateBaseClass.h"

namespace game {

class ScrollBarManager;

class ScrollManager : public StateBaseClass {
public:
    // Per axis; also the bits of the bounds test.
    enum SCROLL_TYPE : int { NONE = 0, UP = 2, DOWN = 4, LEFT = 8, RIGHT = 16, NEAR = 32, FAR = 64 };
    enum SCROLL_DIR : int { VERTIVAL = 2, HORIZONTAL = 4, BACK = 8 };
    // The touch rectangle, relative to the manager's world position.
    struct ScrollTourchArea {
        float top = 50;
        float bottom = -50;
        float left = -50;
        float right = 50;
    };
    // The content's travel that tells a drag from a tap, interface units.
    static constexpr float SCROLL_MOVE_LENGTH = 50.0f;

    SCROLL_TYPE scrollTypeVertical = NONE;
    SCROLL_TYPE scrollTypeHorizon = LEFT;
    SCROLL_TYPE scrollTypeDepth = NONE;
    // The content that moves (this object when empty) and its parent.
    eng::Ref<eng::Transform> scrollObj;
    eng::Ref<eng::Transform> scrollObjParent;
    eng::Vector3 startPos{0, 0, 0};
    eng::Vector3 endPos{0, 0, 0};
    // When set, its local position is the far end of the travel.
    eng::Ref<eng::Transform> endAnchor;
    eng::Vector3 maxScrollLength{0, 0, 0};
    // How far the finger must travel from where it landed (x and y, both) before
    // the drag scrolls.
    eng::Vector2 effectiveNeedLength{10, 0};
    // Each frame a glide covers frame time x this x the distance left.
    float autoScrollSpeed = 10;
    // A release this far from the anchor of touch-down pages to the neighbour.
    float autoScrollNeedLength = 10;
    // Coasting slower than this (units per frame) ends in a glide.
    float startAutoScrollSpeed = 30;
    // A glide this close to its target snaps onto it.
    float stopAutoScrollLength = 1;
    std::vector<eng::Vector3> autoScrollAnchor;
    std::vector<eng::Vector3> autoScrollAnchorBuf;
    bool isAutoScrollAnchor = false;  // scene flag; nothing reads it
    bool isAutoScroll = false;
    eng::Vector3 autoScrollPos{0, 0, 0};
    // Elastic margin beyond the bounds while dragging, per axis.
    eng::Vector3 scrollOverLength{10, 0, 0};
    eng::Vector3 scrollOverLengthTemp{0, 0, 0};
    bool isTouch = false;
    // Velocity, units per frame.
    eng::Vector3 accele{0, 0, 0};
    static inline bool isAllDisable = false;
    bool isDisable = false;
    bool isScroll = false;
    ScrollTourchArea scrollTourchArea;
    int isOver = 0;
    int nowAnchorNo = 0;
    int anchorNoWhenTouch = 0;
    eng::Vector3 touchDownObjPos{0, 0, 0};
    bool isScrollBar = false;
    eng::Ref<ScrollBarManager> scrollBarManager;
    bool isTouchScrollBarKnob = false;
    std::function<void()> scrollCompleteCallBack;  // reserved; never called
    // Drawing aids of the development editor.
    bool isShowTouchArea = false;
    bool isScrollTouchAreaEdit = false;
    bool isShowScrollEndPos = false;
    eng::Color gizmosColor{1, 0, 0, 0.3f};
    eng::Color gizmosWireColor{1, 0, 0, 1};

    // Progress along one axis, 0 at the start and 1 at the end.
    float GetNowScrollPer(SCROLL_DIR _dir, SCROLL_TYPE _type) const;
    // Puts the content at that progress at once.
    void SetScrollPosPer(SCROLL_DIR _dir, float _percent);
    void SetEndAnchorPos(const eng::Vector3& _localPos);
    void SetEndAnchorPos(float _localx, float _localy, float _localz) { SetEndAnchorPos({_localx, _localy, _localz}); }
    eng::Vector3 GetEndAnchorLocalPos() const { return endPos; }
    eng::Transform* GetScrollObj() const { return scrollObj.Get(); }
    eng::Transform* GetScrollObjParent() const { return scrollObjParent.Get(); }
    eng::Vector3 GetScrollObjRootPos() const;
    // Hands the view another content object (a tab's page), placed at the start.
    void SetScrollObj(eng::Transform* _obj);

    void ForcingMove(const eng::Vector3& _pos);
    void ForcingMove(float _x, float _y, float _z) { ForcingMove(eng::Vector3(_x, _y, _z)); }
    void ForcingMove(int _anchorNo);
    void MovePos(const eng::Vector3& _pos);
    void MovePos(float _x, float _y, float _z);
    void MovePos(int _anchorNo);

    void SetAutoScrollAnchor(const std::vector<eng::Transform*>& _checkObj);
    void SetAutoScrollAnchor(const std::vector<eng::Vector3>& _checkPos);
    void SetAutoScrollAnchor(const std::vector<eng::Vector3>& _checkPos, int _num);

    int CheckNowScrollAnchorNo() const;
    void CheckScrollArea(bool _overFlg);
    eng::Vector3 CheckScrollArea(const eng::Vector3& _pos, bool _overFlg);
    bool IsOutScrollArea();

    // The content has moved SCROLL_MOVE_LENGTH or more since the last touch-down.
    bool IsScrollMove() const { return GetScrollLength() >= SCROLL_MOVE_LENGTH; }
    // That travel, in interface units.
    float GetScrollLength() const;
    bool IsScrollFlg() const { return isScroll; }
    bool IsTouchScrollBarKnob() const { return isTouchScrollBarKnob; }
    int GetNowAnchorNo() const { return nowAnchorNo; }
    int IsOverScrollFlg() const { return isOver; }
    bool IsOverScroll(int _flg) const { return (isOver & _flg) != 0; }
    bool IsGliding() const { return IsState(StateMethod(const_cast<ScrollManager*>(this), &ScrollManager::StateAutoScroll)); }

    void SetDisableFlg(bool _flg) { isDisable = _flg; }
    static void SetAllDisableFlg(bool _flg) { isAllDisable = _flg; }
    void SetIsUnscaledDeltaTime(bool _isUnscale) { mIsUnscaledDeltaTime = _isUnscale; }
    void SettingsScrollPos() {}
    void SetScrollCompleteCallBack(std::function<void()> /*_callBack*/) {}

protected:
    void Start() override;
    void Update() override;

private:
    void StateScrollCheck();
    void StateAutoScroll();
    void GlideTo(const eng::Vector3& target);
    // The anchor a release pages to (step 9 of the check); `sameAnchorOnly`
    // pages only when the nearest anchor is still the one of touch-down.
    int PageTarget(bool sameAnchorOnly) const;
    eng::Vector3 ContentPos() const;
    void SetContentPos(const eng::Vector3& p);
    // Anchor `_anchorNo`, or the first or last one (logged) for a number out of
    // range; null when there are none.
    const eng::Vector3* Anchor(int _anchorNo) const;
    float AxisLength(int axis) const;

    bool started_ = false;
};

}  // namespace game
