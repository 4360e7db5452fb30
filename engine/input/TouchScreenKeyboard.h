// The on-screen keyboard. On a phone, opening it raises the system keyboard
// (SDL text input); on a desktop the physical keyboard types into it. Typed text,
// Return (done) and Escape or the Android back key (cancel) are applied in the
// input phase like every other input. While it is open, key presses belong to it:
// the Escape that cancels it is not also the game's back key.
//
// Only one keyboard is open at a time: opening another one closes the first with
// the status LostFocus. Losing the application's focus closes it the same way.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace eng {

// The platform's layout codes (the game stores 4 for the number pad). On a
// desktop the number and phone pads accept only the characters they can type.
enum class TouchScreenKeyboardType : int {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
    Social = 9,
    Search = 10,
    DecimalPad = 11,
};

class TouchScreenKeyboard : public std::enable_shared_from_this<TouchScreenKeyboard> {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    // Opens a keyboard holding `text`. `characterLimit` counts code points; 0
    // means none. Answers null (and logs) when the world has no input service.
    static std::shared_ptr<TouchScreenKeyboard> Open(std::string_view text,
                                                     TouchScreenKeyboardType type = TouchScreenKeyboardType::Default,
                                                     bool autocorrection = true, bool multiline = false,
                                                     bool secure = false, bool alert = false,
                                                     std::string_view textPlaceholder = {}, int characterLimit = 0);
    static bool isSupported() { return true; }
    // True while some keyboard is open.
    static bool visible();

    // UTF-8. Writing replaces the text (cut to the character limit).
    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    // Text an input method is still composing; not part of text() until committed.
    const std::string& composition() const { return composition_; }

    bool active() const { return status_ == Status::Visible; }
    // false closes an open keyboard (status LostFocus); true opens it again.
    void SetActive(bool active);
    Status status() const { return status_; }

    TouchScreenKeyboardType type() const { return type_; }
    bool autocorrection() const { return autocorrection_; }
    bool multiline() const { return multiline_; }
    bool secure() const { return secure_; }
    bool alert() const { return alert_; }
    const std::string& textPlaceholder() const { return placeholder_; }
    int characterLimit() const { return characterLimit_; }

private:
    friend class InputService;
    // What the input service does with the platform's events.
    void Append(std::string_view utf8);
    void DeleteLastCharacter();
    void Finish(Status status);
    bool Accepts(char32_t c) const;

    std::string text_;
    std::string composition_;
    Status status_ = Status::Visible;
    TouchScreenKeyboardType type_ = TouchScreenKeyboardType::Default;
    bool autocorrection_ = true;
    bool multiline_ = false;
    bool secure_ = false;
    bool alert_ = false;
    std::string placeholder_;
    int characterLimit_ = 0;
};

}  // namespace eng
