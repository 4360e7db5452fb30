/*
 * Gives the game and scripts static access to the current world's InputService. Input's readers
 * look the service up on each call and answer with nothing held and no touches when there is none.
 * InputScript goes the other way: it builds InputEvents and pushes them into the same service,
 * where they wait for its next Refresh. A script therefore sees no effect of a call until that
 * refresh has run.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputService.h"

namespace eng {

// ---------------------------------------------------------------- Input

int Input::touchCount() {
    const InputService* s = InputService::Current();
    return s ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    const InputService* s = InputService::Current();
    // The touch is returned as a copy, so it stays valid after the service changes its list. A
    // missing service takes the same error path as a bad index, with 0 touches in the message.
    if (const Touch* t = s ? s->GetTouch(index) : nullptr) return *t;
    Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (" +
               std::to_string(touchCount()) + " touches)");
    return Touch{};
}

bool Input::GetKey(KeyCode key) {
    const InputService* s = InputService::Current();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    const InputService* s = InputService::Current();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    const InputService* s = InputService::Current();
    return s && s->GetKeyUp(key);
}

void Input::SetDevelopmentKeysEnabled(bool enabled) {
    if (InputService* s = InputService::Current()) s->SetDevelopmentKeysEnabled(enabled);
}
bool Input::DevelopmentKeysEnabled() {
    const InputService* s = InputService::Current();
    return s && s->DevelopmentKeysEnabled();
}

// ---------------------------------------------------------------- InputScript

namespace {
// Scripted keys get ids of their own, apart from every SDL scancode.
constexpr int64_t kScriptKeyBase = int64_t{1} << 40;

// The event goes to whichever world is current at the moment of the call. Without a service it is
// logged and lost, not kept for later.
void Send(InputEvent e) {
    if (InputService* s = InputService::Current())
        s->Push(std::move(e));
    else
        Log::Error("InputScript: this world has no input service");
}

InputEvent Pointer(InputEvent::Type type, PointerSource source, Vector2 position) {
    InputEvent e;
    e.type = type;
    e.source = source;
    e.position = position;
    return e;
}

// The service matches events to touches by source, so Begin, Move and End must use the same id to
// act on one touch.
PointerSource Scripted(int id) { return {PointerSource::Kind::Script, 0, id}; }
PointerSource Mouse() { return {PointerSource::Kind::Mouse, 0, 0}; }

InputEvent Key(InputEvent::Type type, KeyCode key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    // Each KeyCode has one fixed raw id, so a release finds its press: KeyCode::B is 2 and gives
    // 2^40 + 2. A real key held for the same code keeps its own id and is not let go by the
    // script's release.
    e.rawKey = kScriptKeyBase + static_cast<int64_t>(key);
    return e;
}
}  // namespace

void InputScript::BeginTouch(int id, Vector2 p) { Send(Pointer(InputEvent::Type::PointerDown, Scripted(id), p)); }
void InputScript::MoveTouch(int id, Vector2 p) { Send(Pointer(InputEvent::Type::PointerMove, Scripted(id), p)); }
void InputScript::EndTouch(int id) {
    InputEvent e = Pointer(InputEvent::Type::PointerUp, Scripted(id), {0, 0});
    // Tells Refresh to keep the touch's last position; otherwise the {0, 0} above would drag it to
    // the corner.
    e.hasPosition = false;
    Send(std::move(e));
}
void InputScript::EndTouch(int id, Vector2 p) { Send(Pointer(InputEvent::Type::PointerUp, Scripted(id), p)); }
void InputScript::CancelTouch(int id) { Send(Pointer(InputEvent::Type::PointerCancel, Scripted(id), {0, 0})); }

void InputScript::PressMouse(Vector2 p) { Send(Pointer(InputEvent::Type::PointerDown, Mouse(), p)); }
void InputScript::MoveMouse(Vector2 p) { Send(Pointer(InputEvent::Type::PointerMove, Mouse(), p)); }
void InputScript::ReleaseMouse(Vector2 p) { Send(Pointer(InputEvent::Type::PointerUp, Mouse(), p)); }

void InputScript::PressKey(KeyCode key) { Send(Key(InputEvent::Type::KeyDown, key)); }
void InputScript::ReleaseKey(KeyCode key) { Send(Key(InputEvent::Type::KeyUp, key)); }
void InputScript::TapKey(KeyCode key) {
    // Both events land in one batch, and the service holds the release back until the next
    // refresh.
    PressKey(key);
    ReleaseKey(key);
}

void InputScript::TypeText(std::string_view utf8) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = utf8;
    Send(std::move(e));
}

void InputScript::LoseFocus() {
    InputEvent e;
    e.type = InputEvent::Type::FocusLost;
    Send(std::move(e));
}

}  // namespace eng
