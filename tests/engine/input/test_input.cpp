/*
 * Drives the static input state through two entrances, scripted input and raw SDL events, and
 * checks what a game would read from it. The tests send input, run a frame and then look, because
 * a began or ended phase and a key's down or up edge last a single frame. An open on-screen
 * keyboard stands in front of the keys: it takes text and key presses until it closes, after which
 * they reach the game again. Cases that run in a loop share this state, so each one lets go of
 * what it pressed or opened.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "engine/internal/app/SdlEvents.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/platform/Screen.h"
#include "support/Headless.h"

using namespace eng;
using testing_support::HeadlessTest;

namespace {

class InputTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The SDL tests depend on this size: it turns finger fractions into pixels and flips y, so
        // it has to be set before events are sent.
        Screen::SetSize(450, 800);
    }
    // Lists the phases in touch index order, so comparing the whole vector checks the count and
    // the order as well.
    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> v;
        for (int i = 0; i < Input::touchCount(); ++i) v.push_back(Input::GetTouch(i).phase);
        return v;
    }
    std::vector<int> FingerIds() const {
        std::vector<int> v;
        for (int i = 0; i < Input::touchCount(); ++i) v.push_back(Input::GetTouch(i).fingerId);
        return v;
    }
};

using P = TouchPhase;

TEST_F(InputTest, MouseIsFingerZeroThroughEveryPhase) {
    InputScript::MoveMouse({5, 5});  // hovering without the button is no touch
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    // The press starts a touch at a new place, yet the earlier hover at (5, 5) must not show up as
    // movement: delta and time both start at zero.
    InputScript::PressMouse({100, 200});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, P::Began);
    EXPECT_EQ(t.position, Vector2(100, 200));
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));
    EXPECT_FLOAT_EQ(t.deltaTime, 0.0f);

    Frames(1);
    // GetTouch's result is held in a local copy, so it is read again after every frame.
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, P::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));
    EXPECT_NEAR(t.deltaTime, 1.0f / 60.0f, 1e-6f);

    // The delta is measured from the last frame's position: (100, 200) to (110, 190) gives (10,
    // -10), whatever the stop in between.
    InputScript::MoveMouse({104, 190});
    InputScript::MoveMouse({110, 190});  // several moves in a frame add up
    Frames(1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, P::Moved);
    EXPECT_EQ(t.position, Vector2(110, 190));
    EXPECT_EQ(t.deltaPosition, Vector2(10, -10));

    // The release also moves the pointer by 10, but the phase is Ended, not Moved; the movement is
    // still reported in the delta.
    InputScript::ReleaseMouse({120, 190});
    Frames(1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, P::Ended);
    EXPECT_EQ(t.position, Vector2(120, 190));
    EXPECT_EQ(t.deltaPosition, Vector2(10, 0));

    // An ended touch stays readable for one frame and is gone in the next.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchesStayInTheOrderTheyBeganAndEndOnce) {
    // The numbers passed to the script are its own names for fingers. Input hands out its own ids
    // from 0 up, so script fingers 1, 2 and 3 read as 0, 1 and 2.
    InputScript::BeginTouch(1, {10, 10});
    Frames(1);
    InputScript::BeginTouch(2, {20, 20});
    InputScript::BeginTouch(3, {30, 30});
    Frames(1);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Stationary, P::Began, P::Began}));
    EXPECT_EQ(FingerIds(), (std::vector<int>{0, 1, 2}));

    InputScript::EndTouch(1);
    InputScript::MoveTouch(3, {35, 30});
    Frames(1);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Ended, P::Stationary, P::Moved}));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));  // ended where it was

    // The ended touch has left; a new one takes the freed id but joins at the end.
    InputScript::BeginTouch(4, {40, 40});
    // Script finger 2 holds id 1. It stays in the list as Canceled for this frame, while script
    // finger 4 takes id 0, freed by finger 1, and goes last, which gives 1, 2, 0.
    InputScript::CancelTouch(2);
    Frames(1);
    EXPECT_EQ(FingerIds(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Phases(), (std::vector<P>{P::Canceled, P::Stationary, P::Began}));
    Frames(1);
    EXPECT_EQ(FingerIds(), (std::vector<int>{2, 0}));

    // A move or end of a finger that is not down is dropped.
    InputScript::MoveTouch(9, {1, 1});
    InputScript::EndTouch(9);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 2);

    // An index past the last touch yields a placeholder with id -1 and a Canceled phase, so a
    // caller that reads too far sees no live finger.
    const Touch bad = Input::GetTouch(5);
    EXPECT_EQ(bad.fingerId, -1);
    EXPECT_EQ(bad.phase, P::Canceled);
}

// A tap shorter than a frame is spread over two: the start shows in the first frame and the end in
// the second. Without that, a game looking only for Began, or only for Ended, would miss it. Keys
// behave the same way.
TEST_F(InputTest, PressAndReleaseWithinOneFrameAreBothSeen) {
    InputScript::BeginTouch(1, {50, 60});
    InputScript::MoveTouch(1, {55, 60});
    InputScript::EndTouch(1, {58, 60});
    InputScript::PressMouse({200, 300});
    InputScript::ReleaseMouse({200, 300});
    InputScript::TapKey(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Began, P::Began}));
    // The position is already that of the release, although the phase is still Began.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(58, 60));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

    Frames(1);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Ended, P::Ended}));
    // The movement was taken up in the frame before, so none is left for the frame that reports
    // the end.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, QuickTapsOnOneSpotCountUp) {
    struct Case {
        const char* what;
        Vector2 second;
        int framesBetween;
        int expected;
    };
    // The near miss is 5 pixels away, from offsets of 4 and 3. The gaps of 5 and 40 frames are
    // about 0.08 s and 0.67 s, one on each side of the time limit.
    const Case cases[] = {
        {"same spot, quickly", {100, 100}, 5, 2},
        {"a few pixels off", {104, 103}, 5, 2},
        {"far away", {300, 600}, 5, 1},
        {"too late", {100, 100}, 40, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frames(60);  // forget the last case's taps
        InputScript::BeginTouch(1, {100, 100});
        Frames(2);
        InputScript::EndTouch(1);
        Frames(c.framesBetween);
        InputScript::BeginTouch(1, c.second);
        Frames(1);
        // The count is known as soon as the second touch begins, before it is lifted.
        EXPECT_EQ(Input::GetTouch(0).tapCount, c.expected);
        InputScript::EndTouch(1);
        // Two frames let the touch end and leave the list, so index 0 belongs to the next case's
        // finger.
        Frames(2);
    }
}

TEST_F(InputTest, BackKeyAlwaysDevelopmentKeysOnlyWhenEnabled) {
    struct Case {
        bool devKeys;
        KeyCode key;
        bool seen;
    };
    // Each case holds a key over three frames, checking down, held and up in turn. With
    // development keys off, Escape still passes, while letters, Return and arrows leave no trace
    // in any of the three.
    const Case cases[] = {
        {false, KeyCode::Escape, true}, {false, KeyCode::A, false}, {false, KeyCode::Return, false},
        {false, KeyCode::UpArrow, false}, {true, KeyCode::Escape, true}, {true, KeyCode::A, true},
        {true, KeyCode::Alpha1, true},
    };
    EXPECT_FALSE(Input::DevelopmentKeysEnabled());  // a run without --debug
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Input::SetDevelopmentKeysEnabled(c.devKeys);
        InputScript::PressKey(c.key);
        Frames(1);
        EXPECT_EQ(Input::GetKeyDown(c.key), c.seen);
        Frames(1);
        EXPECT_EQ(Input::GetKey(c.key), c.seen);
        EXPECT_FALSE(Input::GetKeyDown(c.key));
        InputScript::ReleaseKey(c.key);
        Frames(1);
        EXPECT_EQ(Input::GetKeyUp(c.key), c.seen);
        EXPECT_FALSE(Input::GetKey(c.key));
    }
}

TEST(InputOptions, DebugOptionEnablesDevelopmentKeys) {
    for (bool debug : {false, true}) {
        // Builds a whole application for each value instead of using the fixture, since the option
        // is applied when the application is constructed.
        AppOptions o = testing_support::QuietOptions();
        o.debug = debug;
        Application app(o);
        EXPECT_EQ(Input::DevelopmentKeysEnabled(), debug);
    }
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
    Input::SetDevelopmentKeysEnabled(true);
    InputScript::BeginTouch(1, {10, 10});
    // Pressed before the keyboard opens, as an open keyboard would take the key and the game would
    // have no release to see.
    InputScript::PressKey(KeyCode::Space);
    Frames(1);
    auto kb = TouchScreenKeyboard::Open("name");
    InputScript::LoseFocus();
    Frames(1);
    // The touch is canceled rather than ended, so a game can tell it from a real lift, whereas the
    // held key gets an ordinary release.
    EXPECT_EQ(Phases(), (std::vector<P>{P::Canceled}));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(kb->status(), TouchScreenKeyboard::Status::LostFocus);
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    EXPECT_EQ(kb->text(), "name");
}

// ---------------------------------------------------------------- the on-screen keyboard

TEST_F(InputTest, KeyboardTypesAndFinishesWithDone) {
    // Switched on so that the missing key presses below are the keyboard's doing and not that of
    // the development key filter.
    Input::SetDevelopmentKeysEnabled(true);
    auto kb = TouchScreenKeyboard::Open("ab");
    ASSERT_TRUE(kb);
    EXPECT_TRUE(kb->active());
    EXPECT_TRUE(TouchScreenKeyboard::visible());
    EXPECT_EQ(kb->status(), TouchScreenKeyboard::Status::Visible);

    // Script input is handled in order: the text becomes abcdé, and Backspace then removes the
    // last character, leaving abcd.
    InputScript::TypeText("cdé");
    InputScript::TapKey(KeyCode::Backspace);  // removes the whole two-byte é
    InputScript::TapKey(KeyCode::A);          // a key press, not text: taken by the keyboard
    Frames(1);
    EXPECT_EQ(kb->text(), "abcd");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));

    InputScript::TapKey(KeyCode::Return);
    InputScript::TypeText("late");  // after Done, text goes nowhere
    Frames(1);
    EXPECT_EQ(kb->status(), TouchScreenKeyboard::Status::Done);
    EXPECT_FALSE(kb->active());
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    EXPECT_EQ(kb->text(), "abcd");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    // The release belongs to a press the keyboard took, so it stays hidden even though the
    // keyboard has closed by now.
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));

    // Closed: keys are the game's again.
    InputScript::TapKey(KeyCode::A);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(InputTest, EscapeCancelsTheKeyboardAndIsNotTheBackKey) {
    auto kb = TouchScreenKeyboard::Open("Taro");
    InputScript::TypeText("X");
    // Held rather than tapped, so the release arrives in a later frame, after the keyboard has
    // closed. The game must see neither half of the press.
    InputScript::PressKey(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(kb->status(), TouchScreenKeyboard::Status::Canceled);
    EXPECT_EQ(kb->text(), "TaroX");  // the caller decides what a cancel restores
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    InputScript::ReleaseKey(KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

    // The next Escape is the back key again.
    InputScript::TapKey(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, KeyboardLimitsAndLayouts) {
    struct Case {
        const char* what;
        TouchScreenKeyboardType type;
        int limit;
        const char* start;
        const char* typed;
        const char* expected;
    };
    // A limit of 0 means none. With a limit of 4, four kana of three bytes each are kept, 12 bytes
    // in all. In the second case the opening text is cut to abc, which is already full, so g is
    // refused. The pads drop single characters and keep the rest: 1a2.3 becomes 123 or 12.3.
    const Case cases[] = {
        {"limit counts characters, not bytes", TouchScreenKeyboardType::Default, 4, "", "あいうえお", "あいうえ"},
        {"opening text is cut too", TouchScreenKeyboardType::Default, 3, "abcdef", "g", "abc"},
        {"no limit", TouchScreenKeyboardType::Default, 0, "a", "bcdefgh", "abcdefgh"},
        {"number pad takes digits only", TouchScreenKeyboardType::NumberPad, 0, "", "1a2.3", "123"},
        {"decimal pad takes a point", TouchScreenKeyboardType::DecimalPad, 0, "", "1a2.3", "12.3"},
        {"control characters never", TouchScreenKeyboardType::Default, 0, "", "a\tb\x7f", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto kb = TouchScreenKeyboard::Open(c.start, c.type, false, false, false, false, "", c.limit);
        InputScript::TypeText(c.typed);
        Frames(1);
        EXPECT_EQ(kb->text(), c.expected);
        // Closes this keyboard so that the next case opens its own with none showing.
        kb->SetActive(false);
    }
}

TEST_F(InputTest, OnlyOneKeyboardIsOpen) {
    auto first = TouchScreenKeyboard::Open("one");
    // Opening a second keyboard takes the focus from the first at once, without a frame in
    // between. The opening text is not filtered by the number pad: the letters of two stay, and
    // the typed 7 follows them.
    auto second = TouchScreenKeyboard::Open("two", TouchScreenKeyboardType::NumberPad, false, false, true, true,
                                            "placeholder");
    EXPECT_EQ(first->status(), TouchScreenKeyboard::Status::LostFocus);
    EXPECT_TRUE(second->active());
    EXPECT_TRUE(second->secure());
    EXPECT_EQ(second->textPlaceholder(), "placeholder");
    InputScript::TypeText("7");
    Frames(1);
    EXPECT_EQ(first->text(), "one");
    EXPECT_EQ(second->text(), "two7");

    // Closing from code reports LostFocus, not Done or Canceled, so those two remain the player's
    // own choices.
    second->SetActive(false);
    EXPECT_EQ(second->status(), TouchScreenKeyboard::Status::LostFocus);
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    first->SetActive(true);  // shown again, typing goes on where it stopped
    InputScript::TypeText("!");
    Frames(1);
    EXPECT_EQ(first->text(), "one!");
    EXPECT_TRUE(first->active());
}

// ---------------------------------------------------------------- SDL events

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    // Zeroed first, so the fields not set here hold no stray values when the event is dispatched.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Unlike mouse events, which carry pixels, SDL gives finger positions as fractions of the window
// from 0 to 1, with y growing downwards.
SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode scan) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    return e;
}

// SDL counts y from the top, the engine from the bottom. In a window 800 high, mouse row 0 becomes
// 799, the topmost pixel row, and a finger at 0.25 becomes 600; x at 0.5 of 450 is 225.
TEST_F(InputTest, SdlMouseAndFingersBecomeTouchesWithTheOriginAtTheLowerLeft) {
    DispatchSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0));
    DispatchSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 30, SDL_BUTTON_RIGHT));         // not the left button
    DispatchSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 40, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // made from a touch
    DispatchSdlEvent(Finger(SDL_FINGERDOWN, 5, 7, 0.5f, 0.25f));
    // SDL can report one physical press as both mouse and touch. Events marked as such copies are
    // dropped, or a single press would count as two touches; of the five events sent here, two
    // remain.
    DispatchSdlEvent(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.1f, 0.1f));  // made from the mouse
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 799));
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(225, 600));
    EXPECT_EQ(FingerIds(), (std::vector<int>{0, 1}));

    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.x = 20;
    drag.motion.y = 10;
    // SDL puts the buttons held during a motion in this mask; here it is a drag with the left
    // button.
    drag.motion.state = SDL_BUTTON_LMASK;
    DispatchSdlEvent(drag);
    DispatchSdlEvent(Finger(SDL_FINGERMOTION, 5, 7, 0.5f, 0.5f));
    Frames(1);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Moved, P::Moved}));
    // Row 10 from the top is 789 from the bottom, so the move from (10, 799) to (20, 789) is (10,
    // -10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(225, 400));

    DispatchSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 20, 10));
    DispatchSdlEvent(Finger(SDL_FINGERUP, 5, 7, 0.5f, 0.5f));
    Frames(1);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Ended, P::Ended}));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SdlAndroidBackKeyIsEscape) {
    DispatchSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // Escape and back held together: the code stays down until both are up.
    DispatchSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    // Two physical keys share one code here. Letting go of the first must not report a release
    // while the other is down, and pressing the second must not report a new press.
    DispatchSdlEvent(KeyEvent(SDL_KEYUP, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
    Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    DispatchSdlEvent(KeyEvent(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, SdlTextInputReachesTheKeyboard) {
    auto kb = TouchScreenKeyboard::Open("");
    // An editing event carries text an input method is still composing. It is kept apart as the
    // composition and joins the text only when a text input event commits it.
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    SDL_strlcpy(editing.edit.text, "か", sizeof(editing.edit.text));
    DispatchSdlEvent(editing);
    DispatchSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));  // the composition's, not ours
    Frames(1);
    EXPECT_EQ(kb->composition(), "か");
    EXPECT_EQ(kb->text(), "");

    // The committed text replaces the composition: the text becomes カ and the composition is
    // emptied.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "カ", sizeof(text.text.text));
    DispatchSdlEvent(text);
    // Back closes the keyboard just as Escape does, keeping the typed text, and the game does not
    // see the key.
    DispatchSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
    Frames(1);
    EXPECT_EQ(kb->text(), "カ");
    EXPECT_EQ(kb->composition(), "");
    EXPECT_EQ(kb->status(), TouchScreenKeyboard::Status::Canceled);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
