/*
 * Reads the language when an object is enabled and hands it to the subclass's Localize, so a
 * language change shows only at the next enabling or through a direct call to Localize.
 */
#include "game/ui/Localizer.h"

#include "engine/scene/GameObject.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/TextMesh.h"
#include "game/flow/Define.h"

namespace game {

void Localizer::OnEnable() { Localize(Define::IsEnglishLanguage()); }

void ColorLocalizer::Localize(bool isEnglish) {
    if (auto* s = GetComponent<eng::BaseSprite>()) s->SetColor(isEnglish ? m_EnglishColor : m_JapaneseColor);
}

void ObjectLocalizer::Localize(bool isEnglish) {
    // Either object may be left unset.
    if (m_EnglishObject) m_EnglishObject->SetActive(isEnglish);
    if (m_JapaneseObject) m_JapaneseObject->SetActive(!isEnglish);
}

void TextLocalizer::Localize(bool isEnglish) {
    if (auto* t = GetComponent<eng::TextMesh>()) t->SetText(isEnglish ? m_EnglishText : m_JapaneseText);
}

}  // namespace game
