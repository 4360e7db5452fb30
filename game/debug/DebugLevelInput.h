// The number pad of a --debug run, a dialog reading "Enter the level.": the digits
// typed (by the pad's buttons, or the number keys) become the saved level, lower
// than it is too, and the game goes back to the title to prepare that level.
#pragma once

#include <string>

#include "engine/ui/Label.h"
#include "game/ui/SimpleDialogBase.h"

namespace game {

class DebugLevelInput : public SimpleDialogBase {
public:
    static inline const char* PROMPT = "Enter the level.";
    // Five digits: the level cap is 99999.
    static constexpr size_t MAX_DIGITS = 5;

    static DebugLevelInput* Instance();

    eng::Ref<eng::Label> numberText;

    void Show();
    void ClickDigit(int digit);
    void ClickDelete();
    // Sets the level (1 or more) and returns to the title; nothing typed does nothing.
    void ClickOK();
    void ClickCancel();
    const std::string& Typed() const { return typed_; }

protected:
    void Update() override;

private:
    void ShowTyped();
    std::string typed_;
};

}  // namespace game
