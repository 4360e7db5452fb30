/*
 * Keeps a label's original text and size so that OnEnable can swap between them and the English
 * forms. Every access goes through Instance(), which records the originals before anything is
 * written.
 */
#include "game/ui/LabelController.h"

#include "engine/scene/GameObject.h"

#include "game/flow/Define.h"

namespace game {

eng::TextMesh* LabelController::Instance() {
    if (!looked_) {
        // Set even when no mesh is found, so the component search is not repeated.
        looked_ = true;
        if (!textMesh) textMesh = GetComponent<eng::TextMesh>();
        if (textMesh) {
            textDef = textMesh->text();
            sizeDef = textMesh->characterSize();
            if (ENGLISH_SIZE < 0) ENGLISH_SIZE = sizeDef;
        }
    }
    return textMesh.Get();
}

std::string LabelController::Text() {
    eng::TextMesh* t = Instance();
    return t ? t->text() : std::string();
}

void LabelController::SetText(const std::string& text) {
    if (eng::TextMesh* t = Instance()) t->SetText(text);
}

// Overwrites whatever SetText wrote since the last enabling.
void LabelController::OnEnable() {
    eng::TextMesh* t = Instance();
    if (!t) return;
    if (Define::IsEnglishLanguage()) {
        t->SetText(ENGLISH_TEXT);
        t->SetCharacterSize(ENGLISH_SIZE);
    } else {
        t->SetText(textDef);
        t->SetCharacterSize(sizeDef);
    }
}

}  // namespace game
