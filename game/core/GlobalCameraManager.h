// The interface's reference resolution (750 x 1334), its main camera and the
// arithmetic that fits the reference-sized interface to a real screen, either
// letterboxed inside it (ViewSetting) or filling it with one native dimension
// grown (ViewSettingFullScreen). Dialogs place themselves against the reference
// size; the car-wash shop turns screen points of its 3D characters into
// interface positions through GetMainCamera<eng::Camera>().
//
// The screens rely on the interface camera's own fitting; SetInit takes the
// fitting over (the camera then keeps the native size given here).
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "engine/ui/UICamera.h"
#include "game/core/SingletonCustom.h"

namespace eng {
class Label;
class Transform;
class UIAnchor;
}  // namespace eng

namespace game {

class GlobalCameraManager : public SingletonCustom<GlobalCameraManager> {
public:
    enum Orientation { PORTRAIT = 0, LANDSCAPE = 1, AUTO = 2 };

    static inline const eng::Vector2 STANDARD_RESOLUTION{750.0f, 1334.0f};
    static inline const std::string PREF_LANDSCAPE_DEF = "PREF_LANDSCAPE_DEF";

    eng::Ref<eng::UICamera> mMainLayoutCamera;
    eng::Ref<eng::Camera> mMainCamera;
    int mScreenWidth = 0, mScreenHeight = 0;
    int mScreenWidthBuf = 0, mScreenHeightBuf = 0;
    float mGameWidth = 0, mGameHeight = 0;
    float mGameWidthBuf = 0, mGameHeightBuf = 0;
    eng::Rect mGlobalRect{0, 0, 1, 1};
    bool isVerticalFull = false;
    float screenChangeScale = 0, layoutChangeScale = 0, screenScaleMag = 0, screenRatio = 0;
    Orientation nowOrientation = PORTRAIT;
    int landscapeDefType = 3;  // 3 landscape left, 4 landscape right
    std::vector<eng::Ref<eng::UIAnchor>> cameraAnchorList;
    eng::Ref<eng::Transform> mLeftBottomAnchor, mRightTopAnchor;
    std::function<void()> settingAspectCompCallBack;
    bool SHOW_WINDOW_SIZE = false;
    eng::Ref<eng::Label> mWindowWidthText, mWindowHeightText;
    std::string orientationLog, testLog;

    // The interface camera (eng::UICamera) or the plain camera on its object
    // (eng::Camera, looked up the first time and kept).
    template <class T>
    T* GetMainCamera() {
        if constexpr (std::is_same_v<T, eng::UICamera>) {
            return mMainLayoutCamera.Get();
        } else {
            static_assert(std::is_same_v<T, eng::Camera>, "GetMainCamera takes eng::UICamera or eng::Camera");
            if (!mMainCamera && mMainLayoutCamera) mMainCamera = mMainLayoutCamera->GetComponent<eng::Camera>();
            return mMainCamera.Get();
        }
    }

    static float GetWidth() { return STANDARD_RESOLUTION.x; }
    static float GetHeight() { return STANDARD_RESOLUTION.y; }
    static eng::Vector2 StandardResolution() { return STANDARD_RESOLUTION; }
    // The interface camera's current native resolution (0 without a camera).
    float GetNativeWidth() const;
    float GetNativeHeight() const;

    int ScreenWidth() const { return mScreenWidth; }
    int ScreenHeight() const { return mScreenHeight; }
    float GameWidth() const { return mGameWidth; }
    float GameHeight() const { return mGameHeight; }
    float GameWidthBuf() const { return mGameWidthBuf; }
    float GameHeightBuf() const { return mGameHeightBuf; }
    float ScreenChangeScale() const { return screenChangeScale; }
    float LayoutChangeScale() const { return layoutChangeScale; }
    float ScreenScaleMag() const { return screenScaleMag; }
    float ScreenRatio() const { return screenRatio; }
    Orientation NowOrientation() const { return nowOrientation; }
    bool IsPortrait() const { return nowOrientation == PORTRAIT; }

    void SetInit(int _width, int _heiht, eng::UICamera* _camera, bool _fullScreen);
    void ViewSetting(eng::UICamera* camera);
    void ViewSettingFullScreen(eng::UICamera* camera);
    void SetCameraGlobalRect(eng::UICamera* _camera);
    void SetGlobalRect(const eng::Rect& _rect) { mGlobalRect = _rect; }
    eng::Rect GetGlobalRect() const { return mGlobalRect; }
    void ChangeOrientation(bool _fullScreen);
    void SettingAspectData(bool _fullScreen);
    bool CheckChangingScreenDir() const;
    void SettingLandscapeType();
    // Kept for the scenes that call it; it changes nothing.
    void SettingCameraAspect(std::function<void()> _compCallBack, Orientation _orientation, bool _fullScreen);
    // The deferred aspect setting (a frame task; nothing in the game starts it).
    eng::Task SettingAspectDelay(bool _fullScreen);

protected:
    void Awake() override;

private:
    void StoreGameSize(int nativeWidth, int nativeHeight);
};

}  // namespace game
