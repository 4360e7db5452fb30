// Fades a sprite's colour linearly from a start to an end colour after a delay,
// on the scene clock (scaled seconds since the scene loaded). Pause only stops
// the updates: the clock runs on, and Resume picks up where the clock is.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class TweenColor : public eng::Behaviour {
public:
    enum class State { Stop = 0, Play = 1, Pause = 2 };

    // The sprite to colour: any component that implements eng::Colored.
    eng::Ref<eng::Component> m_target;
    eng::Color m_StartColor = eng::Color::White();
    eng::Color m_EndColor = eng::Color::White();
    float m_TweenTime = 1;  // seconds
    float m_Delay = 0;      // seconds
    bool m_PlayOnAwake = false;
    State m_PlayState = State::Stop;
    float startTime = 0;  // seconds on the scene clock

    // Starts from now and switches the component on.
    void Play();
    void Play(const eng::Color& startColor, const eng::Color& endColor, float tweenTime, float delay);
    void Pause();
    void Resume();

protected:
    void Start() override;
    void Update() override;

private:
    void SetColor(const eng::Color& c);
};

}  // namespace game
