#include "game/flow/InputCheck.h"

#include "engine/scene/Texted.h"

namespace game {

std::string InputCheck::Filter(std::string_view input, const std::vector<std::string>& delWord, std::string_view okWord) {
    std::string s(input);
    for (const std::string& word : delWord) {
        if (word.empty()) continue;
        // One pass from the left, as a plain replace does: what the cut joins
        // together is not looked at again.
        std::string out;
        size_t at = 0;
        for (size_t hit; (hit = s.find(word, at)) != std::string::npos; at = hit + word.size()) out.append(s, at, hit - at);
        out.append(s, at, std::string::npos);
        s = std::move(out);
    }
    // The allowed characters are all plain ASCII, so any byte of a longer
    // character goes with it.
    std::string kept;
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x80 && okWord.find(c) != std::string_view::npos) kept += c;
    return kept;
}

void InputCheck::Start() {
    if (auto* t = dynamic_cast<eng::Texted*>(text.Get())) defaultText = t->GetText();
}

void InputCheck::Check() {
    if (auto* t = dynamic_cast<eng::Texted*>(text.Get())) t->SetText(Filter(t->GetText()));
    EditingFlg = false;
}

}  // namespace game
