/*
 * Holds the text of an on-screen keyboard and its edits, while the input service decides which
 * keyboard is open. Open fills a new keyboard and hands it to the service; committed text then
 * comes in through Append, which filters it by layout and limit, until Finish fixes the final
 * status. All edits work on whole UTF-8 code points, so the text is never cut inside a character.
 */
#include "engine/input/TouchScreenKeyboard.h"

#include "engine/core/Log.h"
#include "engine/input/InputService.h"

namespace eng {

namespace {
// Reads one code point at `i` and moves past it; malformed bytes read as 0 and
// are skipped one at a time.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length; 0 marks a stray continuation byte or an
    // invalid lead. For C3 A9 the length is 2, and (0x03 << 6) | 0x29 gives U+00E9.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0;
    }
    char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(len);
    return c;
}

size_t CodePointCount(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();)
        if (NextCodePoint(s, i) != 0) ++n;
    return n;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
}  // namespace

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string_view text, TouchScreenKeyboardType type,
                                                               bool autocorrection, bool multiline, bool secure,
                                                               bool alert, std::string_view textPlaceholder,
                                                               int characterLimit) {
    InputService* service = InputService::Current();
    if (!service) {
        Log::Error("TouchScreenKeyboard::Open: this world has no input service");
        return nullptr;
    }
    auto kb = std::make_shared<TouchScreenKeyboard>();
    kb->type_ = type;
    kb->autocorrection_ = autocorrection;
    kb->multiline_ = multiline;
    kb->secure_ = secure;
    kb->alert_ = alert;
    kb->placeholder_ = textPlaceholder;
    kb->characterLimit_ = characterLimit > 0 ? characterLimit : 0;
    // The limit must be set before this call, since SetText cuts to it.
    kb->SetText(text);
    service->OpenKeyboard(kb);
    return kb;
}

bool TouchScreenKeyboard::visible() {
    InputService* service = InputService::Current();
    return service && service->OpenKeyboardNow() != nullptr;
}

void TouchScreenKeyboard::SetText(std::string_view text) {
    text_.clear();
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        if (NextCodePoint(text, i) == 0) continue;
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
        text_.append(text.substr(at, i - at));
        ++count;
    }
}

void TouchScreenKeyboard::SetActive(bool active) {
    InputService* service = InputService::Current();
    if (active) {
        if (this->active()) return;
        // Reopening needs shared ownership to pass to the service, and a keyboard not held by a
        // shared_ptr has none.
        auto self = weak_from_this().lock();
        if (!service || !self) {
            Log::Error("TouchScreenKeyboard::SetActive: only a keyboard made by Open can be shown again");
            return;
        }
        service->OpenKeyboard(self);
    } else if (this->active()) {
        if (service)
            service->CloseKeyboard(this, Status::LostFocus);
        else
            Finish(Status::LostFocus);
    }
}

bool TouchScreenKeyboard::Accepts(char32_t c) const {
    // Control characters and DEL are refused whatever the layout.
    if (c < 0x20 || c == 0x7F) return false;
    switch (type_) {
        case TouchScreenKeyboardType::NumberPad:
            return IsDigit(c);
        case TouchScreenKeyboardType::DecimalPad:
            return IsDigit(c) || c == U'.' || c == U',';
        case TouchScreenKeyboardType::PhonePad:
            return IsDigit(c) || c == U'+' || c == U'*' || c == U'#';
        default:
            return true;
    }
}

void TouchScreenKeyboard::Append(std::string_view utf8) {
    // A commit ends the composition, even if none of its characters are accepted below.
    composition_.clear();
    size_t count = CodePointCount(text_);
    for (size_t i = 0; i < utf8.size();) {
        const size_t at = i;
        const char32_t c = NextCodePoint(utf8, i);
        // Refused characters use up none of the limit: on a number pad limited to 5 and holding
        // "123", appending "4a56" gives "12345".
        if (c == 0 || !Accepts(c)) continue;
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
        text_.append(utf8.substr(at, i - at));
        ++count;
    }
}

void TouchScreenKeyboard::DeleteLastCharacter() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to the lead byte: in 61 C3 A9 it moves from index 2 to 1,
    // and erasing from there leaves "a".
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    text_.erase(end);
}

void TouchScreenKeyboard::Finish(Status status) {
    // The first close wins, so a later one cannot turn Done into LostFocus. The committed text
    // stays readable; an unfinished composition is discarded.
    if (status_ != Status::Visible) return;
    status_ = status;
    composition_.clear();
}

}  // namespace eng
