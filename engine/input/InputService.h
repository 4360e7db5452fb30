// The world's input: one queue of platform events (SDL, or an InputScript), the
// touch list, the key states and the open on-screen keyboard. A system in the
// input phase applies the queue once per frame. The static Input,
// TouchScreenKeyboard and InputScript calls reach the current world's service.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/math/Math.h"
#include "engine/scene/World.h"

namespace eng {

// Where a touch comes from: the mouse, a platform finger or a scripted finger.
struct PointerSource {
    enum class Kind : uint8_t { Mouse, Finger, Script };
    Kind kind = Kind::Mouse;
    int64_t device = 0;  // the touch device of a platform finger
    int64_t id = 0;      // the finger within its device, or the script's id
    friend bool operator==(const PointerSource&, const PointerSource&) = default;
};

struct InputEvent {
    enum class Type : uint8_t {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        KeyDown,
        KeyUp,
        Text,         // committed text (UTF-8)
        TextEditing,  // the input method's composition (UTF-8)
        FocusLost,
    };
    Type type = Type::PointerDown;
    PointerSource source;
    Vector2 position{0, 0};
    bool hasPosition = true;  // a scripted end without a position keeps the last one
    KeyCode key = KeyCode::None;
    int64_t rawKey = 0;   // identifies the physical key, so two keys of one code stay apart
    bool repeat = false;  // a held key repeating (only the keyboard's Backspace uses it)
    std::string text;
};

class InputService : public WorldService {
public:
    explicit InputService(World& world);
    ~InputService() override;

    static InputService* Current();

    void Push(InputEvent event);
    // Applies everything queued since the last refresh (the input phase).
    void Refresh();

    // Sees, and may replace, each refresh's events just before they are applied:
    // a recording keeps them, a replay puts the recorded ones in their place.
    using EventTap = std::function<void(std::vector<InputEvent>& events)>;
    void SetEventTap(EventTap tap) { tap_ = std::move(tap); }

    int touchCount() const { return static_cast<int>(tracked_.size()); }
    const Touch* GetTouch(int index) const;

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    void SetDevelopmentKeysEnabled(bool enabled) { devKeys_ = enabled; }
    bool DevelopmentKeysEnabled() const { return devKeys_; }

    void OpenKeyboard(const std::shared_ptr<TouchScreenKeyboard>& keyboard);
    void CloseKeyboard(TouchScreenKeyboard* keyboard, TouchScreenKeyboard::Status status);
    TouchScreenKeyboard* OpenKeyboardNow() const;

    // Two quick taps count up tapCount when the second begins within this many
    // real seconds of the first one's end, within a small radius of it.
    static constexpr float kMultiTapSeconds = 0.3f;
    static constexpr float kMultiTapRadiusOfShortSide = 0.05f;

private:
    struct Tracked {
        PointerSource source;
        Touch touch;
        Vector2 start{0, 0};         // where it began, for the tap count
        Vector2 lastReported{0, 0};  // position at the end of the last refresh
        bool beganNow = false;       // began in this refresh
        bool finished = false;       // reported Ended/Canceled; leaves at the next refresh
        TouchPhase pendingEnd = TouchPhase::Began;  // Ended/Canceled to report next frame
    };
    struct HeldKey {
        int64_t raw;
        KeyCode key;
    };

    Tracked* Live(const PointerSource& source);
    int FreeFingerId() const;
    void BeginTouch(const InputEvent& e);
    void EndTouch(Tracked& t, TouchPhase phase, double now);
    void ApplyKey(const InputEvent& e, std::vector<int64_t>& pressedNow);
    void PressRaw(int64_t raw, KeyCode key);
    void ReleaseRaw(int64_t raw);
    bool ApplyToKeyboard(const InputEvent& e);
    void SetTextInput(bool on);

    World& world_;
    std::vector<InputEvent> queue_;
    EventTap tap_;
    std::vector<Tracked> tracked_;  // this frame's touch list, in the order they began

    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::array<uint8_t, kKeys> held_{};  // number of physical keys holding each code
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    std::vector<HeldKey> heldRaw_;
    std::vector<int64_t> releaseNext_;  // pressed and released within one frame
    bool devKeys_ = false;

    // The last finished tap, for tapCount.
    double lastTapTime_ = -1e9;
    Vector2 lastTapPosition_{0, 0};
    int lastTapCount_ = 0;

    std::shared_ptr<TouchScreenKeyboard> keyboard_;
    bool textInputOn_ = false;
    int sdlListener_ = 0;
};

// Installs the input service and its input-phase system into a world.
void InstallInput(World& world);

}  // namespace eng
