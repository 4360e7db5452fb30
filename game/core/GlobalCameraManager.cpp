/*
 * Fits the interface to the screen and keeps the result in shared fields. SetInit records the
 * screen size and the layout camera, then a fit yields the native resolution, the game size and
 * the viewport that SetCameraGlobalRect hands to other cameras. After a turn of the screen,
 * SettingAspectDelay waits until its shape matches nowOrientation, and SettingAspectData then
 * refreshes the camera and anchors and derives the scale factors.
 */
#include "game/core/GlobalCameraManager.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/DeviceOrientation.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIFitting.h"

namespace game {

void GlobalCameraManager::Awake() {
    nowOrientation = PORTRAIT;
    if (SHOW_WINDOW_SIZE) {
        if (mWindowWidthText) mWindowWidthText->gameObject()->SetActive(true);
        if (mWindowHeightText) mWindowHeightText->gameObject()->SetActive(true);
    }
}

// Zero while no layout camera is held, so check before dividing by it.
float GlobalCameraManager::GetNativeWidth() const {
    return mMainLayoutCamera ? static_cast<float>(mMainLayoutCamera->nativeWidth) : 0.0f;
}

float GlobalCameraManager::GetNativeHeight() const {
    return mMainLayoutCamera ? static_cast<float>(mMainLayoutCamera->nativeHeight) : 0.0f;
}

// The size fields must be written before the fit, which reads them. A null camera still gets the
// sizes computed and stored.
void GlobalCameraManager::SetInit(int _width, int _heiht, eng::UICamera* _camera, bool _fullScreen) {
    mScreenWidth = _width;
    mScreenHeight = _heiht;
    if (_camera != mMainLayoutCamera.Get()) mMainCamera.Reset();  // the plain camera belongs to the old one
    mMainLayoutCamera = _camera;
    if (_fullScreen) ViewSettingFullScreen(_camera);
    else ViewSetting(_camera);
}

// Keeps one earlier size: widths 640 then 720 leave 640 in the buffer, but storing 720 again makes
// both 720.
void GlobalCameraManager::StoreGameSize(int nativeWidth, int nativeHeight) {
    mGameWidthBuf = mGameWidth;
    mGameHeightBuf = mGameHeight;
    mGameWidth = static_cast<float>(nativeWidth);
    mGameHeight = static_cast<float>(nativeHeight);
}

void GlobalCameraManager::ViewSetting(eng::UICamera* camera) {
    const eng::InterfaceFit fit =
        eng::FitInterface(mScreenWidth, mScreenHeight, false, STANDARD_RESOLUTION.x, STANDARD_RESOLUTION.y);
    isVerticalFull = fit.isVerticalFull;
    if (camera) camera->SetNativeResolution(fit.nativeWidth, fit.nativeHeight);
    StoreGameSize(fit.nativeWidth, fit.nativeHeight);
    mGlobalRect = fit.viewport;
}

void GlobalCameraManager::ViewSettingFullScreen(eng::UICamera* camera) {
    const eng::InterfaceFit fit =
        eng::FitInterface(mScreenWidth, mScreenHeight, true, STANDARD_RESOLUTION.x, STANDARD_RESOLUTION.y);
    isVerticalFull = fit.isVerticalFull;
    if (camera) camera->SetNativeResolution(fit.nativeWidth, fit.nativeHeight);
    StoreGameSize(fit.nativeWidth, fit.nativeHeight);
    // Full screen ignores the fitted viewport and covers the whole screen.
    mGlobalRect = {0, 0, 1, 1};
}

void GlobalCameraManager::SetCameraGlobalRect(eng::UICamera* _camera) {
    if (!_camera) return;
    if (eng::Camera* cam = _camera->camera()) cam->rect = mGlobalRect;
}

void GlobalCameraManager::ChangeOrientation(bool _fullScreen) {
    if (mMainLayoutCamera) mMainLayoutCamera->ReapplySettings(_fullScreen);
    for (const auto& anchor : cameraAnchorList)
        if (anchor) anchor->Reposition();
}

void GlobalCameraManager::SettingAspectData(bool _fullScreen) {
    ChangeOrientation(_fullScreen);
    // A zero previous height makes this infinite and the layout scale 0; callers
    // set mScreenHeightBuf first.
    screenChangeScale = static_cast<float>(mScreenHeight) / static_cast<float>(mScreenHeightBuf);
    // Growing from 500 to 1000 high gives a change of 2 and a layout scale of 0.5, unless the
    // standard height-to-width ratio is smaller and caps it.
    layoutChangeScale = std::min(1.0f / screenChangeScale, STANDARD_RESOLUTION.y / STANDARD_RESOLUTION.x);
    screenRatio = static_cast<float>(eng::Screen::Width()) / static_cast<float>(eng::Screen::Height());
    // Only the excess over the layout scale enlarges: ratio 2 against 0.5 gives 2.5, while ratio
    // 0.5 against 1.5 stays at 1.
    screenScaleMag = std::max(screenRatio - layoutChangeScale, 0.0f) + 1.0f;
}

// True while the screen's shape contradicts the wanted orientation: 1920x1080 does under PORTRAIT.
// A square screen counts as settled, and AUTO accepts any shape.
bool GlobalCameraManager::CheckChangingScreenDir() const {
    const int w = eng::Screen::Width(), h = eng::Screen::Height();
    switch (nowOrientation) {
        case LANDSCAPE: return w < h;
        case PORTRAIT: return h < w;
        case AUTO: return false;
    }
    return false;
}

void GlobalCameraManager::SettingLandscapeType() {
    // The side is read only once the screen really is landscape; otherwise the stored one stays.
    if (CheckChangingScreenDir() || nowOrientation != LANDSCAPE) return;
    switch (eng::CurrentDeviceOrientation()) {
        case eng::DeviceOrientation::LandscapeLeft: landscapeDefType = 3; break;
        case eng::DeviceOrientation::LandscapeRight: landscapeDefType = 4; break;
        default: break;  // the device does not say; keep the side in use
    }
}

void GlobalCameraManager::SettingCameraAspect(std::function<void()> /*_compCallBack*/, Orientation /*_orientation*/,
                                              bool /*_fullScreen*/) {}

// Loops for as long as the shape is wrong, so the scales are never computed from the size before
// the turn.
eng::Task GlobalCameraManager::SettingAspectDelay(bool _fullScreen) {
    co_await eng::NextFrame();
    while (CheckChangingScreenDir()) co_await eng::NextFrame();
    eng::AllowAutoRotation();
    // Desktop and phone builds both report the whole drawable as the safe area.
    testLog += "セーフエリアサイズ変換後";
    testLog += "\n";
    testLog += "(" + std::to_string(eng::Screen::Width()) + "," + std::to_string(eng::Screen::Height()) + ")";
    SettingAspectData(_fullScreen);
    // The callback runs a frame after the new layout is applied.
    co_await eng::NextFrame();
    if (settingAspectCompCallBack) settingAspectCompCallBack();
}

}  // namespace game
