#include "game/flow/ProfileScript.h"

#include "engine/scene/Texted.h"

namespace game {

bool ProfileScript::IsBlankSpace() const {
    const auto* t = dynamic_cast<const eng::Texted*>(nameText.Get());
    if (!t) return true;
    return t->GetText().empty() || t->GetText() == PLACEHOLDER;
}

}  // namespace game
