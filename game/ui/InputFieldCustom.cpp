/*
 * Polls for a tap and then the platform's keyboard from Update, and turns confirmed text into what
 * the label shows. A press that starts and ends on the field reaches OpenKeyboard, which takes the
 * label's text as the starting value and raises the static isOpenAnyKeyboard flag. Update then
 * copies the raw keyboard text into decisionText until the keyboard goes inactive, and
 * CloseKeyboard filters it, writes the label and lowers the flag. Whatever ends an edit has to
 * lower that flag, or no field could open again.
 */
#include "game/ui/InputFieldCustom.h"

#include "engine/scene/Texted.h"
#include "engine/ui/Utf8.h"
#include "game/core/TouchManager.h"
#include "game/util/StringExtension.h"
#include "game/util/TextElements.h"

namespace game {

namespace {

std::string Join(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts) s += p;
    return s;
}

// Removes the word in one pass from left to right, copying the stretches between hits: cutting
// "ab" from "xabab" leaves "x".
std::string Cut(std::string s, const std::string& word) {
    // An empty word is found at every position without moving `at` forward, so the loop below
    // would never end.
    if (word.empty()) return s;
    std::string out;
    size_t at = 0;
    for (size_t hit; (hit = s.find(word, at)) != std::string::npos; at = hit + word.size()) out.append(s, at, hit - at);
    out.append(s, at, std::string::npos);
    return out;
}

}  // namespace

std::vector<std::string> InputFieldCustom::BannedWords(const std::vector<std::string>& nameFilterWords) {
    std::vector<std::string> words = nameFilterWords;
    words.push_back("うんち");
    words.push_back("ウンチ");
    return words;
}

// A collider that is already there wins and overwrites touchArea and touchAreaCenter; only without
// one do those two fields shape a new trigger box.
void InputFieldCustom::Awake() {
    if (!touchAreaCollider) touchAreaCollider = GetComponent<eng::BoxCollider>();
    if (eng::BoxCollider* box = touchAreaCollider.Get()) {
        touchArea = box->size;
        touchAreaCenter = box->center;
    } else {
        auto* added = gameObject()->AddComponent<eng::BoxCollider>();
        added->isTrigger = true;
        added->size = touchArea;
        added->center = touchAreaCenter;
        touchAreaCollider = added;
    }
}

void InputFieldCustom::OnDestroy() {
    // A field that goes while its keyboard is up must not keep every other one shut.
    if (isOpen) isOpenAnyKeyboard = false;
}

bool InputFieldCustom::FingerOnField() const {
    TouchManager* touch = TouchManager::Instance();
    return touch && touch->CheckHitObject(gameObject(), 0);
}

// While open, the field only watches its keyboard and ignores taps. The text is read before the
// close check, so a last change still reaches OnChangeText ahead of the closing callbacks. That
// text is raw: marks, limit and banned words are applied in CloseKeyboard.
void InputFieldCustom::Update() {
    if (isOpen) {
        if (keyboard && keyboard->text() != decisionText) {
            decisionText = keyboard->text();
            if (OnChangeText) OnChangeText(decisionText);
        }
        if (CheckCloseKeyboard()) CloseKeyboard();
        return;
    }
    TouchManager* touch = TouchManager::Instance();
    if (!touch) return;
    if (touch->CheckTouchDown(0) && FingerOnField()) isTouch = true;
    // isTouch remembers that the press began here. It is cleared on release wherever the finger
    // is, so sliding off cancels the tap and sliding on from elsewhere does not start one.
    if (isTouch && touch->CheckTouchUp(0)) {
        const bool stillOn = FingerOnField();
        isTouch = false;
        if (stillOn) OpenKeyboard();
    }
}

void InputFieldCustom::SetText(const std::string& _text) {
    if (auto* t = dynamic_cast<eng::Texted*>(inputText.Get())) t->SetText(_text);
}

// Applies the length limit only: characters the font lacks and banned words pass through, and no
// callback fires.
void InputFieldCustom::SetTextValue(const std::string& text) {
    decisionText = CheckCharacterLimit(text);
    SetText(decisionText);
}

void InputFieldCustom::OpenKeyboard() {
    // This test comes before the disabled one, so a tap made while another field is being edited
    // does not fire OnInputOpenCancel.
    if (isOpenAnyKeyboard) return;
    if (disableFlg || allDisableFlg) {
        if (OnInputOpenCancel) OnInputOpenCancel();
        return;
    }
    isCanNotUseCharcterIncude = false;
    const auto* label = dynamic_cast<const eng::Texted*>(inputText.Get());
    // The edit starts from the label, not from the old decisionText, so text put there through
    // SetText is what gets edited and what a cancel restores.
    nowText = decisionText = prevText = label ? label->GetText() : std::string();
    const auto type = static_cast<eng::TouchScreenKeyboardType>(keyboardType);
    const char* placeholder = keyboardType == NUMBER_PAD ? "数字を入力してください" : "名前を入力してください";
    keyboard = eng::TouchScreenKeyboard::Open(decisionText, type, false, false, isPassword, isAlert, placeholder);
    // The flags are raised only once a keyboard exists; a failed opening leaves this and every
    // other field free to try again.
    if (!keyboard) return;
    isOpen = true;
    isOpenAnyKeyboard = true;
    if (OnInputStart) OnInputStart();
}

bool InputFieldCustom::CheckInputCancel() const {
    return keyboard && (keyboard->status() == eng::TouchScreenKeyboard::Status::Canceled);
}

bool InputFieldCustom::CheckInputDone() const {
    return keyboard && keyboard->status() == eng::TouchScreenKeyboard::Status::Done;
}

// A cancel restores prevText unfiltered. A confirmed text goes through marking, deletion, limit
// and banned words in that order, then OnInputDone runs before the label changes and
// OnInputComplete after it.
void InputFieldCustom::CloseKeyboard() {
    if (CheckInputCancel()) {
        decisionText = prevText;
        if (OnInputCancel) OnInputCancel(decisionText);
    } else if (CheckInputDone()) {
        std::string text;
        for (const std::string& e : SplitTextElements(keyboard->text()))
            text += CheckCanUseCharacter(e) ? e : CAN_NOT_USE_MARK;
        // The marked text is tested again, so what counts now is whether the font draws the mark
        // itself. If it does not, the flag is set and auto-delete drops the marks; if it does, the
        // marks stay as ordinary characters.
        if (CheckCanNotUseCharacter(text)) {
            isCanNotUseCharcterIncude = true;
            if (isCanNotUseCharacterAutoDelete) text = DeleteanNotUseCharacter(text);
        }
        // The limit comes before the banned words, so a cut can leave the text shorter than the
        // limit, and characterNum still holds the length before the cuts.
        text = CheckCharacterLimit(text);
        for (const std::string& word : delWord) text = Cut(text, word);
        decisionText = text;
        if (OnInputDone) OnInputDone(decisionText);
    }
    decisionTextInfo = SplitTextElements(decisionText);
    SetText(decisionText);
    if (OnInputComplete) OnInputComplete(decisionText);
    // From Update the keyboard is already inactive; this dismisses it when CloseKeyboard is called
    // with it still up.
    if (keyboard && keyboard->active()) keyboard->SetActive(false);
    keyboard.reset();
    // Lowered after the callbacks, so a callback that calls OpenKeyboard is turned away by the
    // guard there.
    isOpen = false;
    isOpenAnyKeyboard = false;
}

bool InputFieldCustom::CheckCanUseCharacter(std::string_view element) const {
    return !canUseCharacter || canUseCharacter(element);
}

bool InputFieldCustom::CheckCanNotUseCharacter(const std::string& _text) const {
    for (const std::string& e : SplitTextElements(_text))
        if (!CheckCanUseCharacter(e)) return true;
    return false;
}

std::string InputFieldCustom::DeleteanNotUseCharacter(const std::string& _text) const {
    std::string kept;
    for (const std::string& e : SplitTextElements(_text))
        if (CheckCanUseCharacter(e)) kept += e;
    return kept;
}

// Only the ordinary space and the full-width one count as blank; a tab does not, and an empty text
// counts as blank only.
bool InputFieldCustom::CheckBlankOnly(std::string_view _text) {
    for (char32_t c : eng::DecodeUtf8(_text))
        if (c != U' ' && c != U'\u3000') return false;
    return true;
}

// Weighs each text element and drops whole elements from the end until the sum fits. With a limit
// of 2, weights 0.5, 0.5, 0.5, 1, 1 add up to 3.5; dropping two leaves 1.5. An empty text or a
// limit of 0 or below returns early and leaves characterNum as it was.
std::string InputFieldCustom::CheckCharacterLimit(const std::string& _text) {
    if (_text.empty()) return {};
    if (characterLimit <= 0) return _text;
    std::vector<std::string> elements = SplitTextElements(_text);
    std::vector<float> weights;
    float total = 0;
    for (const std::string& e : elements) {
        const std::u32string cps = eng::DecodeUtf8(e);
        // A drawable half-width katakana takes half a place; anything else a whole one.
        const bool half = cps.size() == 1 && cps[0] <= 0xFFFF &&
                          StringExtension::IsCharHalfKatakana(static_cast<char16_t>(cps[0])) &&
                          !StringExtension::IsChar2Byte(static_cast<char16_t>(cps[0])) && CheckCanUseCharacter(e);
        weights.push_back(half ? 0.5f : 1.0f);
        total += weights.back();
    }
    while (total > static_cast<float>(characterLimit) && !elements.empty()) {
        total -= weights.back();
        weights.pop_back();
        elements.pop_back();
    }
    characterNum = total;
    return Join(elements);
}

}  // namespace game
