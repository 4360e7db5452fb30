// Slides an object's local position linearly from a start to an end position
// after a delay, on the scene clock, like TweenColor does with colours. Unlike
// TweenColor it never switches its own component on.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace game {

class TweenPosition : public eng::Behaviour {
public:
    enum class State { Stop = 0, Play = 1, Pause = 2 };

    eng::Vector3 m_StartPosition{0, 0, 0};  // local
    eng::Vector3 m_EndPosition{0, 0, 0};    // local
    float m_TweenTime = 1;  // seconds
    float m_Delay = 0;      // seconds
    bool m_PlayOnAwake = false;
    State m_PlayState = State::Stop;
    float startTime = 0;  // seconds on the scene clock

    void Play();
    void Play(const eng::Vector3& startPosition, const eng::Vector3& endPosition, float tweenTime, float delay);
    void Pause();
    void Resume();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
