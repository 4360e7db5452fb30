/*
 * Start finds the camera and colours it once; a later language change shows only when UpdateColor
 * runs again. Without a camera nothing happens.
 */
#include "game/core/CameraLocalizer.h"

#include "engine/scene/GameObject.h"

#include "game/flow/Define.h"

namespace game {

void CameraLocalizer::Start() {
    m_Camera = GetComponent<eng::Camera>();
    UpdateColor();
}

void CameraLocalizer::UpdateColor() { SetBackColor(Define::IsEnglishLanguage() ? m_EnglishColor : m_JapaneseColor); }

void CameraLocalizer::SetBackColor(const eng::Color& _col) {
    if (m_Camera) m_Camera->backgroundColor = _col;
}

}  // namespace game
