// Short messages shown one after another at the bottom of the screen: each fades
// in, stays, and fades out before the next one starts.
#pragma once

#include <deque>
#include <string>

#include "engine/math/Math.h"
#include "game/core/SingletonCustom.h"

namespace game {

class ToastManager : public SingletonCustom<ToastManager> {
public:
    enum FADE_STATE { IN = 0, OUT = 1 };

    // Scene data: the picture behind the text (any tinted component) and the
    // text (a label: tinted and texted).
    eng::Ref<eng::Component> mBackFade;
    eng::Ref<eng::Component> mToastText;
    float FADE_TIME = 0.3f;
    float FADE_ALPHA = 0.7f;
    float FADE_INTERVAL = 1.5f;

    eng::Color mColor = eng::Color::Black();
    FADE_STATE mFadeState = IN;
    std::deque<std::string> mTextList;
    float mFadeTime = 0;
    float mIntervalTime = 0;

    void ShowToast(const std::string& _text);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowFront();
    void Apply(float alpha);
    eng::Color textColor_ = eng::Color::White();
};

}  // namespace game
