/*
 * Moves the owner's transform by progress recomputed from startTime at each playing update, so a
 * long frame loses no distance. Resume acts only on a paused tween and can't revive a stopped one.
 */
#include "game/core/TweenPosition.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void TweenPosition::Play() {
    startTime = eng::Time::TimeSinceLevelLoad();
    m_PlayState = State::Play;
}

void TweenPosition::Play(const eng::Vector3& startPosition, const eng::Vector3& endPosition, float tweenTime,
                         float delay) {
    m_StartPosition = startPosition;
    m_EndPosition = endPosition;
    m_TweenTime = tweenTime;
    m_Delay = delay;
    Play();
}

void TweenPosition::Pause() {
    if (m_PlayState == State::Play) m_PlayState = State::Pause;
}

void TweenPosition::Resume() {
    if (m_PlayState == State::Pause) m_PlayState = State::Play;
}

// With m_PlayOnAwake set, a Play made before this point starts over with a new startTime.
void TweenPosition::Start() {
    if (m_PlayOnAwake) Play();
}

void TweenPosition::Update() {
    if (m_PlayState != State::Play) return;
    const float now = eng::Time::TimeSinceLevelLoad();
    if (now < startTime + m_Delay) return;
    // No length: straight to the end (see TweenColor).
    const float p = m_TweenTime > 0 ? (now - (m_Delay + startTime)) / m_TweenTime : 2.0f;
    // With startTime 10, delay 0.5 and length 2, p is 0.5 at 11.5 and passes 1 only after 12.5.
    if (p > 1) {
        transform()->SetLocalPosition(m_EndPosition);
        m_PlayState = State::Stop;
        eng::Log::Info("TweenEnd");
    }
    transform()->SetLocalPosition(m_StartPosition + (m_EndPosition - m_StartPosition) * eng::Mathf::Clamp01(p));
}

}  // namespace game
