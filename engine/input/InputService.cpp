/*
 * Turns queued events into the snapshot of touches and keys that readers see until the next
 * refresh. Push only queues; Refresh first carries over what the last frame left pending, then
 * applies the batch in order, offering each event to an open keyboard first, and finally works out
 * movement. Touches live in tracked_, while heldRaw_ records which physical keys are holding each
 * code. A press and release within one frame are spread over two, through pendingEnd for touches
 * and releaseNext_ for keys.
 */
#include "engine/input/InputService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/internal/input/SdlInput.h"
#include "engine/platform/Screen.h"

namespace eng {

namespace {
// Before every behaviour's Start and Update of the frame.
constexpr int kInputSystemOrder = -1000;

size_t Index(KeyCode key) { return static_cast<size_t>(key); }

// Every button and touch reader asks for the service many times a frame: the
// last world's answer is kept until that service goes away.
const World* gLastWorld = nullptr;
InputService* gLastService = nullptr;
}  // namespace

InputService::InputService(World& world) : world_(world) {
    sdlListener_ = sdl_input::Listen(*this);
}

InputService::~InputService() {
    // Listening stops first, so that no event arrives while the rest is taken apart.
    sdl_input::Unlisten(sdlListener_);
    if (keyboard_) keyboard_->Finish(TouchScreenKeyboard::Status::LostFocus);
    SetTextInput(false);
    // Without this, Current() would hand out a dangling pointer.
    if (gLastService == this) {
        gLastService = nullptr;
        gLastWorld = nullptr;
    }
}

InputService* InputService::Current() {
    World* w = World::Current();
    if (!w) return nullptr;
    if (w == gLastWorld && gLastService) return gLastService;
    InputService* s = w->GetService<InputService>();
    // A missing service is not remembered, so one installed later is still found.
    if (s) {
        gLastWorld = w;
        gLastService = s;
    }
    return s;
}

void InputService::Push(InputEvent event) { queue_.push_back(std::move(event)); }

const Touch* InputService::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return nullptr;
    return &tracked_[static_cast<size_t>(index)].touch;
}

// ---------------------------------------------------------------- the refresh

void InputService::Refresh() {
    const double now = world_.time().unscaledTime;
    const float dt = world_.time().unscaledDeltaTime;

    // Touches reported as ended last frame leave the list now.
    std::erase_if(tracked_, [](const Tracked& t) { return t.finished; });
    for (Tracked& t : tracked_) {
        t.beganNow = false;
        t.touch.deltaTime = dt;
        // In pendingEnd, Began stands for "no end waiting", since a touch can only end as Ended or
        // Canceled.
        if (t.pendingEnd != TouchPhase::Began) {
            // Pressed and released within one frame: it was reported as Began
            // last frame, and ends now, so neither phase is lost.
            t.touch.phase = t.pendingEnd;
            t.pendingEnd = TouchPhase::Began;
            t.finished = true;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
    }

    // These flags last one frame; held_ carries over.
    down_.fill(false);
    up_.fill(false);
    // Keys pressed and released within one frame were down last frame; up now.
    const std::vector<int64_t> releasing = std::move(releaseNext_);
    releaseNext_.clear();
    for (int64_t raw : releasing) ReleaseRaw(raw);

    // The batch is taken out first: an event pushed while it is being applied lands in queue_ and
    // waits for the next refresh.
    std::vector<InputEvent> events = std::move(queue_);
    queue_.clear();
    if (tap_) tap_(events);
    // Raw ids that went down in this batch, which lets ApplyKey recognise a release that must wait
    // a frame.
    std::vector<int64_t> pressedNow;
    for (const InputEvent& e : events) {
        if (ApplyToKeyboard(e)) continue;
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                BeginTouch(e);
                break;
            case InputEvent::Type::PointerMove:
                // Moves without a live touch, such as a mouse moving with no button down, are
                // dropped.
                if (Tracked* t = Live(e.source)) t->touch.position = e.position;
                break;
            case InputEvent::Type::PointerUp:
                if (Tracked* t = Live(e.source)) {
                    if (e.hasPosition) t->touch.position = e.position;
                    EndTouch(*t, TouchPhase::Ended, now);
                }
                break;
            case InputEvent::Type::PointerCancel:
                if (Tracked* t = Live(e.source)) EndTouch(*t, TouchPhase::Canceled, now);
                break;
            case InputEvent::Type::KeyDown:
            case InputEvent::Type::KeyUp:
                ApplyKey(e, pressedNow);
                break;
            case InputEvent::Type::FocusLost:
                // The platform will not send the ups of what is held now.
                for (Tracked& t : tracked_)
                    if (!t.finished && t.pendingEnd == TouchPhase::Began) EndTouch(t, TouchPhase::Canceled, now);
                while (!heldRaw_.empty()) ReleaseRaw(heldRaw_.back().raw);
                // Everything has just been let go, so no release is left to carry over.
                releaseNext_.clear();
                break;
            case InputEvent::Type::Text:
            case InputEvent::Type::TextEditing:
                break;  // only an open keyboard takes text
        }
    }

    for (Tracked& t : tracked_) {
        if (t.beganNow) {
            // A touch that goes down at (10, 10) and moves to (30, 10) in the same frame is
            // reported as Began at (30, 10) with no delta; the next delta counts from there.
            t.touch.deltaPosition = {0, 0};
        } else {
            // Several moves in a frame add up to one delta: from (100, 50) by way of (110, 50) to
            // (104, 52) gives (4, 2). Ended and Canceled touches get a delta too but keep their
            // phase.
            t.touch.deltaPosition = t.touch.position - t.lastReported;
            if (t.touch.phase == TouchPhase::Stationary && t.touch.deltaPosition != Vector2(0, 0))
                t.touch.phase = TouchPhase::Moved;
        }
        t.lastReported = t.touch.position;
    }

    if (keyboard_ && !keyboard_->active()) {
        keyboard_.reset();
        SetTextInput(false);
    }
}

// ---------------------------------------------------------------- touches

InputService::Tracked* InputService::Live(const PointerSource& source) {
    for (Tracked& t : tracked_)
        if (t.source == source && !t.finished && t.pendingEnd == TouchPhase::Began) return &t;
    return nullptr;
}

// Picks the lowest id not in the list: with 0 and 2 taken, the answer is 1. Ended touches keep
// their id until the next refresh removes them, so no two touches in a frame share one.
int InputService::FreeFingerId() const {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(tracked_.begin(), tracked_.end(),
                                      [id](const Tracked& t) { return t.touch.fingerId == id; });
        if (!used) return id;
    }
}

void InputService::BeginTouch(const InputEvent& e) {
    const double now = world_.time().unscaledTime;
    // A second down of the same finger means its up was lost somewhere.
    if (Tracked* old = Live(e.source)) EndTouch(*old, TouchPhase::Canceled, now);

    Tracked t;
    t.source = e.source;
    t.touch.fingerId = FreeFingerId();
    t.touch.position = e.position;
    t.touch.deltaPosition = {0, 0};
    t.touch.deltaTime = 0;
    t.touch.phase = TouchPhase::Began;
    const float radius = kMultiTapRadiusOfShortSide * static_cast<float>(std::min(Screen::Width(), Screen::Height()));
    // The gap runs from the end of the last tap to this press, and the small addition lets a gap
    // exactly at the limit pass despite rounding. A second tap in time and in place gets 2, a
    // third 3. The cancel above sets lastTapCount_ to 0, so a press after a lost release starts
    // again at 1.
    const bool again = lastTapCount_ > 0 && now - lastTapTime_ <= kMultiTapSeconds + 1e-6 &&
                       glm::distance(e.position, lastTapPosition_) <= radius;
    t.touch.tapCount = again ? lastTapCount_ + 1 : 1;
    t.start = e.position;
    t.lastReported = e.position;
    t.beganNow = true;
    tracked_.push_back(t);
}

// Ends a touch at once, or, if it began in this frame, leaves it as Began and stores the end for
// the next refresh. It also decides whether the touch continues a run of taps.
void InputService::EndTouch(Tracked& t, TouchPhase phase, double now) {
    if (t.beganNow) {
        t.pendingEnd = phase;
    } else {
        t.touch.phase = phase;
        t.finished = true;
    }
    const float radius = kMultiTapRadiusOfShortSide * static_cast<float>(std::min(Screen::Width(), Screen::Height()));
    // Only the start and end points are compared, so neither the path between them nor the time
    // held matters. A drag or a cancel breaks the run.
    if (phase == TouchPhase::Ended && glm::distance(t.start, t.touch.position) <= radius) {
        lastTapTime_ = now;
        lastTapPosition_ = t.touch.position;
        lastTapCount_ = t.touch.tapCount;
    } else {
        lastTapCount_ = 0;
    }
}

// ---------------------------------------------------------------- keys

void InputService::ApplyKey(const InputEvent& e, std::vector<int64_t>& pressedNow) {
    // The code is used as an array index further on, so it has to be in range.
    if (e.key == KeyCode::None || e.key >= KeyCode::Count) return;
    if (e.type == InputEvent::Type::KeyDown) {
        if (e.repeat) return;
        // Down again before the frame that was to release it.
        std::erase(releaseNext_, e.rawKey);
        PressRaw(e.rawKey, e.key);
        pressedNow.push_back(e.rawKey);
        return;
    }
    if (std::find(pressedNow.begin(), pressedNow.end(), e.rawKey) != pressedNow.end()) {
        // Pressed and released within one frame: down this frame, up the next.
        if (std::find(releaseNext_.begin(), releaseNext_.end(), e.rawKey) == releaseNext_.end())
            releaseNext_.push_back(e.rawKey);
        return;
    }
    ReleaseRaw(e.rawKey);
}

// Counts physical keys per code, since several may share one. If raw 5 and raw 9 both mean Escape,
// the count goes 1, 2 and only the first sets down_; releasing one leaves 1, and only the second
// release sets up_. A repeated press of the same raw key is ignored, which keeps the count in step
// with heldRaw_.
void InputService::PressRaw(int64_t raw, KeyCode key) {
    for (const HeldKey& h : heldRaw_)
        if (h.raw == raw) return;
    heldRaw_.push_back({raw, key});
    if (held_[Index(key)]++ == 0) down_[Index(key)] = true;
}

void InputService::ReleaseRaw(int64_t raw) {
    auto it = std::find_if(heldRaw_.begin(), heldRaw_.end(), [raw](const HeldKey& h) { return h.raw == raw; });
    if (it == heldRaw_.end()) return;  // e.g. the up of a key the keyboard took
    // The code noted at the press is used, so the count that was raised is the one lowered.
    const size_t k = Index(it->key);
    heldRaw_.erase(it);
    if (held_[k] > 0 && --held_[k] == 0) up_[k] = true;
}

namespace {
// Development keys are filtered on reading, not on arrival, so a key already held shows up as soon
// as they are enabled. The range check also has to pass before the callers index their arrays.
bool Reportable(KeyCode key, bool devKeys) {
    if (key == KeyCode::None || key >= KeyCode::Count) return false;
    return devKeys || key == KeyCode::Escape;
}
}  // namespace

bool InputService::GetKey(KeyCode key) const { return Reportable(key, devKeys_) && held_[Index(key)] > 0; }
bool InputService::GetKeyDown(KeyCode key) const { return Reportable(key, devKeys_) && down_[Index(key)]; }
bool InputService::GetKeyUp(KeyCode key) const { return Reportable(key, devKeys_) && up_[Index(key)]; }

// ---------------------------------------------------------------- the keyboard

bool InputService::ApplyToKeyboard(const InputEvent& e) {
    TouchScreenKeyboard* kb = OpenKeyboardNow();
    if (e.type == InputEvent::Type::FocusLost) {
        if (kb) kb->Finish(TouchScreenKeyboard::Status::LostFocus);
        return false;  // touches and keys still let go
    }
    if (!kb) return false;
    switch (e.type) {
        case InputEvent::Type::Text:
            kb->Append(e.text);
            return true;
        case InputEvent::Type::TextEditing:
            kb->composition_ = e.text;
            return true;
        case InputEvent::Type::KeyDown:
            // Every press belongs to the keyboard while it is open; its ups are
            // ignored later because the press was never held.
            if (e.key == KeyCode::Return || e.key == KeyCode::KeypadEnter) {
                if (!e.repeat) kb->Finish(TouchScreenKeyboard::Status::Done);
            } else if (e.key == KeyCode::Escape) {
                if (!e.repeat) kb->Finish(TouchScreenKeyboard::Status::Canceled);
            } else if (e.key == KeyCode::Backspace) {
                // The input method edits its own composition.
                if (kb->composition_.empty()) kb->DeleteLastCharacter();
            }
            // Other keys are swallowed as well; their characters arrive as Text events.
            return true;
        default:
            return false;
    }
}

void InputService::OpenKeyboard(const std::shared_ptr<TouchScreenKeyboard>& keyboard) {
    if (!keyboard) return;
    // Only one keyboard is open at a time, so the one being replaced is told it lost focus.
    // Reopening the same one does not finish it.
    if (keyboard_ && keyboard_ != keyboard) keyboard_->Finish(TouchScreenKeyboard::Status::LostFocus);
    keyboard_ = keyboard;
    keyboard_->status_ = TouchScreenKeyboard::Status::Visible;
    SetTextInput(true);
}

void InputService::CloseKeyboard(TouchScreenKeyboard* keyboard, TouchScreenKeyboard::Status status) {
    if (!keyboard) return;
    keyboard->Finish(status);
    // A keyboard that has already been replaced must not turn off text input for its successor.
    if (keyboard_.get() == keyboard) {
        keyboard_.reset();
        SetTextInput(false);
    }
}

TouchScreenKeyboard* InputService::OpenKeyboardNow() const {
    return keyboard_ && keyboard_->active() ? keyboard_.get() : nullptr;
}

void InputService::SetTextInput(bool on) {
    // Only changes are passed on to the platform, so callers may ask for the same state
    // repeatedly.
    if (textInputOn_ == on) return;
    textInputOn_ = on;
    sdl_input::SetTextInput(on);
}

// Adds the service and its refresh once per world; a second call changes nothing. The system keeps
// a plain pointer, so the service must live as long as the world runs that system.
void InstallInput(World& world) {
    if (world.GetService<InputService>()) return;
    auto* service = world.AddService(std::make_unique<InputService>(world));
    world.AddSystem(FramePhase::Input, [service] { service->Refresh(); }, kInputSystemOrder);
}

}  // namespace eng
