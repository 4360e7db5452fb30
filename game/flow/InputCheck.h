// The filter of a typed player name: it cuts out every word of a list of
// vulgar, sexual and insulting words (and white space), then every character
// that is not one of 90 plain ones (ASCII letters and digits, 27 symbols and
// the at sign). Offending parts simply disappear; nothing is said.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class InputCheck : public eng::Behaviour {
public:
    // The characters a name may hold.
    static inline const std::string EN_OK_WORD =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/*-+,.!\"#%&'()=~|^\\[]:;_<>?@";

    // True while a field is being edited.
    static inline bool EditingFlg = false;

    std::string defaultText;
    // The words cut out, in this order, exactly as written (scene data:
    // content/data/name_filter.json).
    std::vector<std::string> delWord;
    std::string en_okWord = EN_OK_WORD;
    // The field's text: a text component.
    eng::Ref<eng::Component> text;

    void InputStart() { EditingFlg = true; }
    // Cleans the field's text in place.
    void Check();
    // `input` without the listed words (every occurrence of each, in list
    // order) and then without any character outside `okWord`.
    static std::string Filter(std::string_view input, const std::vector<std::string>& delWord, std::string_view okWord);
    std::string Filter(std::string_view input) const { return Filter(input, delWord, en_okWord); }

protected:
    void Start() override;
};

}  // namespace game
