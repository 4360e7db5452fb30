/*
 * Runs a small state machine: Play stamps startTime, Update works out progress from the clock
 * instead of summing frame times, and the first update past the end stops the tween. Playing again
 * during a run restarts it, delay included.
 */
#include "game/core/TweenColor.h"

#include "engine/core/Log.h"
#include "engine/scene/Colored.h"
#include "engine/time/Time.h"

namespace game {

void TweenColor::Play() {
    startTime = eng::Time::TimeSinceLevelLoad();
    m_PlayState = State::Play;
    SetEnabled(true);
    // An empty target passes quietly. One that isn't Colored is only warned about: the tween still
    // runs to Stop without writing a colour.
    if (m_target && !dynamic_cast<eng::Colored*>(m_target.Get()))
        eng::Log::Warning("TweenColor: the target has no colour to tween");
}

void TweenColor::Play(const eng::Color& startColor, const eng::Color& endColor, float tweenTime, float delay) {
    m_StartColor = startColor;
    m_EndColor = endColor;
    m_TweenTime = tweenTime;
    m_Delay = delay;
    Play();
}

void TweenColor::Pause() {
    if (m_PlayState == State::Play) m_PlayState = State::Pause;
}

void TweenColor::Resume() {
    if (m_PlayState == State::Pause) m_PlayState = State::Play;
}

void TweenColor::Start() {
    if (m_PlayOnAwake) Play();
}

void TweenColor::Update() {
    if (m_PlayState != State::Play) return;
    const float now = eng::Time::TimeSinceLevelLoad();
    if (now < startTime + m_Delay) return;
    // A tween of no length has nothing between its ends: it lands on the end
    // colour at once instead of dividing by zero.
    const float p = m_TweenTime > 0 ? (now - (m_Delay + startTime)) / m_TweenTime : 2.0f;
    // A progress of exactly 1 writes the end colour but stays in Play, so the stop comes on the
    // next update.
    if (p > 1) {
        SetColor(m_EndColor);
        m_PlayState = State::Stop;
    }
    SetColor(m_StartColor + (m_EndColor - m_StartColor) * eng::Mathf::Clamp01(p));
}

void TweenColor::SetColor(const eng::Color& c) {
    if (auto* colored = dynamic_cast<eng::Colored*>(m_target.Get())) colored->SetColor(c);
}

}  // namespace game
