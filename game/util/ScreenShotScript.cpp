/*
 * Captures the screen under one fixed file name in each frame the key is down, not just on the
 * press.
 */
#include "game/util/ScreenShotScript.h"

#include "engine/app/ScreenCapture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace game {

void ScreenShotScript::Update() {
    if (!eng::Input::GetKey(eng::KeyCode::S)) return;
    eng::ScreenCapture::CaptureScreenshot(FILE_NAME, 1);
    eng::Log::Info("screenshot");
}

}  // namespace game
