/*
 * Drives a content transform between startPos and endPos, frame by frame. Update runs the current
 * state, then refreshes the nearest anchor number and mirrors the progress on the bar.
 * StateScrollCheck turns finger or knob movement into a new content position and, once the content
 * slows down after a release, picks a target; GlideTo stores that target and switches to
 * StateAutoScroll, which eases towards it and switches back on arrival. Every position test and
 * write goes through ContentPos and SetContentPos, apart from the inertia step, which translates
 * the transform directly and is clamped straight afterwards.
 */
#include "game/ui/ScrollManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/core/TouchManager.h"
#include "game/ui/ScrollBarManager.h"

namespace game {

using eng::Vector3;

namespace {

// Keeps v between two bounds given in either order.
float Between(float v, float a, float b) { return std::min(std::max(v, std::min(a, b)), std::max(a, b)); }

}  // namespace

// ---------------------------------------------------------------- set-up

void ScrollManager::Start() {
    // Runs once. The public moves call it themselves, so a view can be driven by other code before
    // its first frame without startPos being captured a second time later.
    if (started_) return;
    started_ = true;
    if (!scrollObj) scrollObj = transform();
    scrollObjParent = scrollObj->Parent();
    // Where the content stands now becomes the start of the travel. The end is the last anchor if
    // there are any, else the local position of endAnchor, else whatever endPos already holds.
    startPos = touchDownObjPos = ContentPos();
    if (!autoScrollAnchor.empty())
        endPos = autoScrollAnchor.back();
    else if (eng::Transform* end = endAnchor.Get())
        endPos = end->LocalPosition();
    // Kept as absolute lengths per axis; the direction comes from the scroll types, not from a
    // sign here.
    maxScrollLength = glm::abs(endPos - startPos);
    isTouch = isScroll = isAutoScroll = isTouchScrollBarKnob = false;
    isOver = 0;
    nowAnchorNo = 0;
    if (ScrollBarManager* bar = scrollBarManager.Get()) bar->SetKnobValue(0);
    SetState(nullptr, StateMethod(this, &ScrollManager::StateScrollCheck), 0);
}

void ScrollManager::SetScrollObj(eng::Transform* _obj) {
    // Has to come before the swap, so that startPos is taken from the first content and not from
    // the new one. It also runs when the new content is null, which otherwise changes nothing.
    Start();
    if (!_obj) return;
    scrollObj = _obj;
    scrollObjParent = _obj->Parent();
    // Speed and scroll flags belong to the old content; clearing them keeps the new one from
    // coasting on.
    accele = {0, 0, 0};
    isScroll = isAutoScroll = false;
    SetContentPos(startPos);
    // Resets the origin of GetScrollLength too, so the jump to the start does not count as a drag.
    touchDownObjPos = startPos;
    SetState(nullptr, StateMethod(this, &ScrollManager::StateScrollCheck), 0);
}

Vector3 ScrollManager::ContentPos() const {
    const eng::Transform* t = scrollObj ? scrollObj.Get() : transform();
    return t ? t->LocalPosition() : Vector3(0, 0, 0);
}

void ScrollManager::SetContentPos(const Vector3& p) {
    eng::Transform* t = scrollObj ? scrollObj.Get() : transform();
    // Unchanged positions are not written: a still list costs nothing.
    if (t && t->LocalPosition() != p) t->SetLocalPosition(p);
}

Vector3 ScrollManager::GetScrollObjRootPos() const {
    const eng::Transform* p = scrollObjParent.Get();
    return p ? p->Position() : Vector3(0, 0, 0);
}

float ScrollManager::AxisLength(int axis) const {
    // An axis without travel counts as length 1, which keeps the progress division away from zero.
    const float l = maxScrollLength[axis];
    return l == 0 ? 1.0f : l;
}

// ---------------------------------------------------------------- progress and ends

float ScrollManager::GetNowScrollPer(SCROLL_DIR _dir, SCROLL_TYPE _type) const {
    // Progress is the signed distance from the start over the axis length. For LEFT with start 0
    // and length 720, content at x -180 gives (0 + 180) / 720 = 0.25. It is not clamped, so
    // content in the elastic margin reads below 0 or above 1.
    const Vector3 p = ContentPos();
    switch (_dir) {
        case VERTIVAL:
            return (_type == UP ? p.y - startPos.y : startPos.y - p.y) / AxisLength(1);
        case HORIZONTAL:
            return (_type == LEFT ? startPos.x - p.x : p.x - startPos.x) / AxisLength(0);
        case BACK:
            return (_type == FAR ? p.z - startPos.z : startPos.z - p.z) / AxisLength(2);
    }
    return 0;
}

// The inverse of GetNowScrollPer, with the direction taken from the axis's own scroll type: LEFT
// with start 0, length 720 and 0.5 gives x -360. An axis set to NONE stays where it is, and a
// value outside 0 to 1 is not held to the bounds here.
void ScrollManager::SetScrollPosPer(SCROLL_DIR _dir, float _percent) {
    Start();
    Vector3 p = ContentPos();
    const Vector3& len = maxScrollLength;
    switch (_dir) {
        case VERTIVAL:
            if (scrollTypeVertical == DOWN) p.y = startPos.y - len.y * _percent;
            if (scrollTypeVertical == UP) p.y = startPos.y + len.y * _percent;
            break;
        case HORIZONTAL:
            if (scrollTypeHorizon == RIGHT) p.x = startPos.x + len.x * _percent;
            if (scrollTypeHorizon == LEFT) p.x = startPos.x - len.x * _percent;
            break;
        case BACK:
            if (scrollTypeDepth == NEAR) p.z = startPos.z - len.z * _percent;
            if (scrollTypeDepth == FAR) p.z = startPos.z + len.z * _percent;
            break;
    }
    SetContentPos(p);
}

void ScrollManager::SetEndAnchorPos(const Vector3& _localPos) {
    Start();
    // Works without an endAnchor as well; when there is one, it is moved along and its local
    // position is read back as the end.
    endPos = _localPos;
    if (eng::Transform* end = endAnchor.Get()) {
        end->SetLocalPosition(_localPos);
        endPos = end->LocalPosition();
    }
    // GetNowScrollPer and CheckNowScrollAnchorNo both measure against this length, so it must
    // change together with endPos. The content itself is not moved.
    maxScrollLength = glm::abs(endPos - startPos);
    if (ScrollBarManager* bar = scrollBarManager.Get()) bar->SetKnobValue(0);
}

// ---------------------------------------------------------------- moves

const Vector3* ScrollManager::Anchor(int _anchorNo) const {
    const int n = static_cast<int>(autoScrollAnchor.size());
    if (_anchorNo >= 0 && _anchorNo < n) return &autoScrollAnchor[_anchorNo];
    eng::Log::Warning("アンカーがありません");
    if (n == 0) return nullptr;
    // The pointer leads into autoScrollAnchor and is good only until that vector changes; the
    // callers copy the position at once. With three anchors, -1 gives anchor 0 and 7 gives anchor
    // 2.
    return &autoScrollAnchor[_anchorNo < 0 ? 0 : n - 1];
}

void ScrollManager::GlideTo(const Vector3& target) {
    // The target has to be stored before the state is entered, since StateAutoScroll reads it each
    // frame.
    autoScrollPos = target;
    SetState(nullptr, StateMethod(this, &ScrollManager::StateAutoScroll), 0);
}

// Glides to the position as given, without holding it to the bounds; MovePos with a vector clamps
// first.
void ScrollManager::ForcingMove(const Vector3& _pos) {
    Start();
    GlideTo(_pos);
}

void ScrollManager::ForcingMove(int _anchorNo) {
    Start();
    if (const Vector3* anchor = Anchor(_anchorNo)) GlideTo(*anchor);
}

void ScrollManager::MovePos(const Vector3& _pos) {
    Start();
    GlideTo(CheckScrollArea(_pos, false));
}

void ScrollManager::MovePos(float _x, float _y, float _z) {
    Start();
    // Unlike the vector overload, this one jumps at once and does not change the state, so a glide
    // already under way goes on to its own target.
    SetContentPos(CheckScrollArea({_x, _y, _z}, false));
}

void ScrollManager::MovePos(int _anchorNo) {
    Start();
    // Also a jump, and not clamped: an anchor outside the bounds is taken as it is.
    if (const Vector3* anchor = Anchor(_anchorNo)) SetContentPos(*anchor);
}

void ScrollManager::SetAutoScrollAnchor(const std::vector<eng::Transform*>& _checkObj) {
    // Null entries are skipped, so the anchors after one move down a number. endPos is not
    // recalculated here; only the first Start takes it from the last anchor.
    autoScrollAnchor.clear();
    for (const eng::Transform* t : _checkObj)
        if (t) autoScrollAnchor.push_back(t->LocalPosition());
}

void ScrollManager::SetAutoScrollAnchor(const std::vector<Vector3>& _checkPos) { autoScrollAnchor = _checkPos; }

void ScrollManager::SetAutoScrollAnchor(const std::vector<Vector3>& _checkPos, int _num) {
    // A negative count gives an empty list, and one above the size takes the whole list, so the
    // iterator below stays within the source.
    const size_t n = std::min(_checkPos.size(), static_cast<size_t>(std::max(_num, 0)));
    autoScrollAnchor.assign(_checkPos.begin(), _checkPos.begin() + static_cast<std::ptrdiff_t>(n));
}

// ---------------------------------------------------------------- bounds and anchors

int ScrollManager::CheckNowScrollAnchorNo() const {
    const Vector3 c = ContentPos();
    int best = nowAnchorNo;
    // The search radius starts as the whole travel. If no anchor is that near, or there are none,
    // the previous number stays.
    float bestDist = glm::length(maxScrollLength);
    for (size_t j = 0; j < autoScrollAnchor.size(); ++j) {
        Vector3 ref = autoScrollAnchor[j] + startPos;
        // An axis that does not scroll borrows the content's own coordinate, so it adds nothing to
        // the distance.
        if (scrollTypeHorizon == NONE) ref.x = c.x;
        if (scrollTypeVertical == NONE) ref.y = c.y;
        if (scrollTypeDepth == NONE) ref.z = c.z;
        const float d = glm::distance(ref, c);
        // On a tie the later anchor wins. With startPos at 0, a travel of 1440 along x and anchors
        // at x 0, -720 and -1440, content at -400 is 400, 320 and 1040 away, so the answer is 1.
        if (d <= bestDist) {
            best = static_cast<int>(j);
            bestDist = d;
        }
    }
    return best;
}

void ScrollManager::CheckScrollArea(bool _overFlg) { SetContentPos(CheckScrollArea(ContentPos(), _overFlg)); }

Vector3 ScrollManager::CheckScrollArea(const Vector3& _pos, bool _overFlg) {
    // Without the flag the margin is zero and the result lies within the true bounds. For LEFT
    // with start 0, end -720 and a margin of 10, x -740 becomes -730 with the flag and -720
    // without it.
    const Vector3 m = _overFlg ? scrollOverLength : Vector3(0, 0, 0);
    scrollOverLengthTemp = m;
    Vector3 p = _pos;
    // Between sorts its two bounds, so an end on the unexpected side of the start still gives a
    // valid range. An axis set to NONE passes through unclamped.
    if (scrollTypeVertical == DOWN) p.y = Between(p.y, endPos.y - m.y, startPos.y + m.y);
    if (scrollTypeVertical == UP) p.y = Between(p.y, startPos.y - m.y, endPos.y + m.y);
    if (scrollTypeHorizon == LEFT) p.x = Between(p.x, endPos.x - m.x, startPos.x + m.x);
    if (scrollTypeHorizon == RIGHT) p.x = Between(p.x, startPos.x - m.x, endPos.x + m.x);
    if (scrollTypeDepth == NEAR) p.z = Between(p.z, endPos.z - m.z, startPos.z + m.z);
    if (scrollTypeDepth == FAR) p.z = Between(p.z, startPos.z - m.z, endPos.z + m.z);
    return p;
}

bool ScrollManager::IsOutScrollArea() {
    // Rebuilt from zero on each call. On each axis the start sets the scroll type's own bit and
    // the end sets the opposite one: LEFT sets LEFT at the start and RIGHT at the end. Touching a
    // bound already counts, so content resting at its start returns true.
    isOver = 0;
    const Vector3 p = ContentPos();
    if (scrollTypeVertical == DOWN) {
        if (p.y <= endPos.y) isOver |= UP;
        else if (p.y >= startPos.y) isOver |= DOWN;
    } else if (scrollTypeVertical == UP) {
        if (p.y >= endPos.y) isOver |= DOWN;
        else if (p.y <= startPos.y) isOver |= UP;
    }
    if (scrollTypeHorizon == RIGHT) {
        if (p.x >= endPos.x) isOver |= LEFT;
        else if (p.x <= startPos.x) isOver |= RIGHT;
    } else if (scrollTypeHorizon == LEFT) {
        if (p.x <= endPos.x) isOver |= RIGHT;
        else if (p.x >= startPos.x) isOver |= LEFT;
    }
    if (scrollTypeDepth == NEAR) {
        if (p.z <= endPos.z) isOver |= FAR;
        else if (p.z >= startPos.z) isOver |= NEAR;
    } else if (scrollTypeDepth == FAR) {
        if (p.z >= endPos.z) isOver |= NEAR;
        else if (p.z <= startPos.z) isOver |= FAR;
    }
    return isOver != 0;
}

// touchDownObjPos is a local position under the content's parent, so both points go through that
// parent before the distance is taken.
float ScrollManager::GetScrollLength() const {
    const Vector3 now = ContentPos();
    // Measured on screen, whatever the scale of the content's parent.
    if (const eng::Transform* parent = scrollObjParent.Get())
        return glm::distance(parent->TransformPoint(touchDownObjPos), parent->TransformPoint(now));
    return glm::distance(touchDownObjPos, now);
}

int ScrollManager::PageTarget(bool sameAnchorOnly) const {
    int target = nowAnchorNo;
    const int last = static_cast<int>(autoScrollAnchor.size()) - 1;
    // Only a placeholder for an empty list; the callers test for anchors before they index with
    // the result.
    if (last < 0) return 0;
    // The stored number may come from a longer list that has since been replaced.
    target = std::clamp(target, 0, last);
    const Vector3 c = ContentPos();
    const float anchorX = autoScrollAnchor[target].x;
    // Looks at x alone and takes higher numbers to lie further left. With anchors at 0, -720 and
    // -1440, touch-down and nearest both 0 and a needed length of 10, content at -30 is 30 away
    // and to the left, so the target is 1. At -400 the nearest is already 1; with sameAnchorOnly
    // the target then stays 1 instead of paging once more.
    if (std::fabs(c.x - anchorX) > autoScrollNeedLength && (!sameAnchorOnly || nowAnchorNo == anchorNoWhenTouch))
        target = c.x < anchorX ? std::min(target + 1, last) : std::max(target - 1, 0);
    return target;
}

// ---------------------------------------------------------------- the states

void ScrollManager::Update() {
    // Covers the case where the first Update comes before anything else has set the view up.
    Start();
    StateUpdate();
    // Refreshed after the state has run, so the states work with the number found in the previous
    // frame.
    nowAnchorNo = CheckNowScrollAnchorNo();
    ScrollBarManager* bar = scrollBarManager.Get();
    // While the knob is held, the value flows from bar to content; writing the knob here would
    // pull it away from the finger.
    if (!isScrollBar || !bar || bar->GetIsKnobTouch()) return;
    // The last scrolled axis wins, as with one bar for several axes.
    if (scrollTypeVertical != NONE) bar->SetKnobValue(GetNowScrollPer(VERTIVAL, scrollTypeVertical));
    if (scrollTypeHorizon != NONE) bar->SetKnobValue(GetNowScrollPer(HORIZONTAL, scrollTypeHorizon));
    if (scrollTypeDepth != NONE) bar->SetKnobValue(GetNowScrollPer(BACK, scrollTypeDepth));
}

void ScrollManager::StateScrollCheck() {
    // Stops only this state. A glide already under way still runs to its target.
    if (isDisable || isAllDisable) return;
    TouchManager* touch = TouchManager::Instance();
    if (!touch) return;

    // 1. The bar: its knob drives the content while it is held.
    ScrollBarManager* bar = scrollBarManager.Get();
    // isTouchScrollBarKnob still holds last frame's answer at this point. The bar updates earlier
    // in the frame and has dropped its own flag when the finger lifts, so the old answer is what
    // lets the release frame start the glide.
    if (isScrollBar && bar) {
        bool glide = false;
        if (isTouchScrollBarKnob) {
            const float v = bar->GetScrollValue();
            if (scrollTypeVertical != NONE) SetScrollPosPer(VERTIVAL, v);
            if (scrollTypeHorizon != NONE) SetScrollPosPer(HORIZONTAL, v);
            if (scrollTypeDepth != NONE) SetScrollPosPer(BACK, v);
            if (touch->CheckTouchUp(0)) {
                if (!autoScrollAnchor.empty())
                    GlideTo(autoScrollAnchor[PageTarget(false)]);
                else
                    GlideTo(CheckScrollArea(ContentPos(), false));
                glide = true;
            }
        }
        const bool held = bar->GetIsKnobTouch();
        // Recorded only in the first held frame, as the anchor the drag started from.
        if (held && !isTouchScrollBarKnob) anchorNoWhenTouch = nowAnchorNo;
        isTouchScrollBarKnob = held;
        // Leaves only after the held flag is updated, and skips the finger steps so that they do
        // not move the content in the frame the glide begins.
        if (glide) return;
    }

    // 2. A finger lands: is it in the touch area?
    if (touch->CheckTouchDown(0)) {
        // Recorded for a touch anywhere, inside the area or not, so IsScrollMove measures from the
        // latest touch-down.
        touchDownObjPos = ContentPos();
        anchorNoWhenTouch = nowAnchorNo;
        if (!isTouch) {
            // The area is stored as four edges but tested as centre and size: edges of 50, -50,
            // -50 and 50 give a centre on this object and a size of 100 by 100. The height is top
            // minus bottom, so top must be the larger.
            const Vector3 centre = transform()->Position() +
                                   Vector3((scrollTourchArea.left + scrollTourchArea.right) / 2,
                                           (scrollTourchArea.top + scrollTourchArea.bottom) / 2, 0);
            const eng::Vector2 size{scrollTourchArea.right - scrollTourchArea.left,
                                    scrollTourchArea.top - scrollTourchArea.bottom};
            if (touch->CheckTouchInArea(centre, size, 0)) isTouch = true;
        }
    }
    // 3, 4. It lifts, or it has travelled far enough to scroll; the travel that
    // starts the scroll does not move the content.
    bool starting = false;
    if (touch->CheckTouchUp(0)) {
        isTouch = false;
        if (!autoScrollAnchor.empty()) {
            isAutoScroll = true;
            // Paged content does not coast: the zero speed passes the test at the end of this
            // method, so a drag that was scrolling glides in this same frame.
            accele = {0, 0, 0};
        }
    } else if (isTouch && !isScroll && touch->CheckTouchMove(0)) {
        const eng::Vector2 travel = touch->MoveVec2Length(0);
        // Both axes must pass. With a needed length of 10 and 0, a travel of 12 and 3 starts the
        // scroll; a y of 0 makes that axis always pass.
        if (travel.x >= effectiveNeedLength.x && travel.y >= effectiveNeedLength.y) isScroll = starting = true;
    }
    // 5. While dragging, the content follows the finger's last movement.
    if (isTouch && isScroll && !starting) {
        const Vector3 d = touch->GetMouseDeltaPos();
        if (scrollTypeVertical == UP) accele.y = d.y;
        if (scrollTypeVertical == DOWN) accele.y = -d.y;
        if (scrollTypeHorizon == LEFT) accele.x = d.x;
        if (scrollTypeHorizon == RIGHT) accele.x = -d.x;
        if (scrollTypeDepth == FAR) accele.z = d.y;
        if (scrollTypeDepth == NEAR) accele.z = -d.y;
    }
    // 6, 7. Inertia, inside the bounds and their margin; a bound stops it.
    accele *= 0.9f;
    if (eng::Transform* t = scrollObj ? scrollObj.Get() : transform(); t && accele != Vector3(0, 0, 0))
        t->Translate(accele, eng::Space::Self);
    // Clamping comes first, with the margin; the test after it uses the bare bounds. Content
    // inside the margin therefore loses its speed every frame, and during a drag the finger's
    // movement sets it anew.
    CheckScrollArea(true);
    if (IsOutScrollArea()) accele = {0, 0, 0};
    // 8-10. After a release, once it has slowed down, glide to rest.
    if (isTouch || !isScroll) return;
    const float speed = glm::length(accele);
    if (!autoScrollAnchor.empty()) {
        if (isAutoScroll && speed <= startAutoScrollSpeed) GlideTo(autoScrollAnchor[PageTarget(true)]);
    } else if (speed <= 0.1f * startAutoScrollSpeed) {
        // Content let go in the margin is brought back by this: for LEFT with start 0, resting at
        // x 6 gives a target of 0. With startAutoScrollSpeed at 30, coasting ends at 3 units per
        // frame.
        GlideTo(CheckScrollArea(ContentPos(), false));
    }
}

void ScrollManager::StateAutoScroll() {
    Vector3 c = ContentPos();
    Vector3 target = autoScrollPos;
    // Axes that do not scroll keep their present coordinate, so a target that differs there cannot
    // keep the glide from arriving.
    if (scrollTypeHorizon == NONE) target.x = c.x;
    if (scrollTypeVertical == NONE) target.y = c.y;
    if (scrollTypeDepth == NONE) target.z = c.z;
    // At 1/60 s and a speed of 10, k is about 0.167, so 100 units left become about 83. The cap at
    // 1 keeps a long frame from overshooting the target.
    const float k = std::min(DELTA_TIME() * autoScrollSpeed, 1.0f);
    c += (target - c) * k;
    if (glm::distance(c, target) <= stopAutoScrollLength) {
        // Each step covers only a share of the distance left, so the last bit is closed by landing
        // exactly on the target.
        SetContentPos(target);
        isAutoScroll = isScroll = false;
        accele = {0, 0, 0};
        SetState(nullptr, StateMethod(this, &ScrollManager::StateScrollCheck), 0);
        return;
    }
    SetContentPos(c);
}

}  // namespace game
