/*
 * Shows queued messages one at a time, with Update stepping each through its fades. The front of
 * the queue is the message on screen and leaves only when its fade-out ends, so a waiting text
 * never replaces it early. ShowToast starts the first message, and Update starts those queued
 * behind it.
 */
#include "game/ui/ToastManager.h"

#include "engine/scene/Colored.h"
#include "engine/scene/Texted.h"
#include "engine/time/Time.h"

namespace game {

void ToastManager::Awake() {
    if (auto* c = dynamic_cast<eng::Colored*>(mBackFade.Get())) mColor = c->GetColor();
    if (auto* c = dynamic_cast<eng::Colored*>(mToastText.Get())) textColor_ = c->GetColor();
    Apply(0);
}

void ToastManager::ShowToast(const std::string& _text) {
    const bool wasEmpty = mTextList.empty();
    mTextList.push_back(_text);
    if (wasEmpty) ShowFront();
}

void ToastManager::ShowFront() {
    if (auto* t = dynamic_cast<eng::Texted*>(mToastText.Get())) t->SetText(mTextList.front());
    mFadeState = IN;
    mFadeTime = 0;
}

void ToastManager::Update() {
    const float dt = eng::Time::DeltaTime();
    mIntervalTime -= dt;
    // Only a positive interval blocks, which holds the message between its two fades. While idle
    // the timer just runs further below zero.
    if (mIntervalTime > 0 || mTextList.empty()) return;
    mFadeTime += dt;
    if (mFadeState == IN) {
        if (mFadeTime >= FADE_TIME) {
            Apply(FADE_ALPHA);
            mFadeState = OUT;
            mFadeTime = 0;
            mIntervalTime = FADE_INTERVAL;
        } else {
            // With the default values, 0.15 s into the fade the backdrop has alpha 0.35, and Apply
            // scales that to 0.5 for the text.
            Apply(FADE_ALPHA * mFadeTime / FADE_TIME);
        }
    } else {
        if (mFadeTime >= FADE_TIME) {
            Apply(0);
            mTextList.pop_front();
            if (!mTextList.empty()) ShowFront();
        } else {
            Apply(FADE_ALPHA * (1 - mFadeTime / FADE_TIME));
        }
    }
}

void ToastManager::Apply(float alpha) {
    if (auto* c = dynamic_cast<eng::Colored*>(mBackFade.Get())) c->SetColor({mColor.r, mColor.g, mColor.b, alpha});
    if (auto* c = dynamic_cast<eng::Colored*>(mToastText.Get())) {
        // The words keep their own colour: in the backdrop's colour they would
        // vanish into it. They are fully opaque while the backdrop is held.
        const float a = FADE_ALPHA > 0 ? alpha / FADE_ALPHA : 0;
        c->SetColor({textColor_.r, textColor_.g, textColor_.b, a});
    }
}

}  // namespace game
