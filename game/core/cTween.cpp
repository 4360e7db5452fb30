/*
 * Prepares table-driven tweens and computes easing curves. MoveFrom sends a caller's table through
 * CleanArgs to the static Launch, which attaches a component and lists it in the shared
 * mTweensList; the instance Launch then checks the type and stores the table, elapsed time and
 * delay. The curves are pure functions that touch none of this state, so they can be called
 * without a component. Most are built on a few helpers that scale a 0..1 shape by the distance
 * from start to end.
 */
#include "game/core/cTween.h"

#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace game {

namespace {

constexpr float kPi = eng::Mathf::PI;

std::string Lower(const std::string& s) {
    std::string out = s;
    // tolower is undefined for negative values other than EOF, so bytes above 127 must pass
    // through unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A number held in a table value, whatever numeric type the caller used.
bool ReadNumber(const std::any& v, double& out) {
    // any_cast matches the exact stored type and converts nothing, so an unsigned or a string
    // falls through to false and leaves `out` untouched. The comma makes the result true even when
    // the number is 0.
    if (const auto* f = std::any_cast<float>(&v)) return out = *f, true;
    if (const auto* d = std::any_cast<double>(&v)) return out = *d, true;
    if (const auto* i = std::any_cast<int>(&v)) return out = *i, true;
    if (const auto* l = std::any_cast<long>(&v)) return out = static_cast<double>(*l), true;
    if (const auto* l = std::any_cast<long long>(&v)) return out = static_cast<double>(*l), true;
    if (const auto* t = std::any_cast<cTween::TYPE>(&v)) return out = static_cast<int>(*t), true;
    return false;
}

float Pow(float x, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}

float PowerIn(float s, float e, float t, int n) { return s + (e - s) * Pow(t, n); }
float PowerOut(float s, float e, float t, int n) { return s + (e - s) * (1 - Pow(1 - t, n)); }
float PowerInOut(float s, float e, float t, int n) {
    const float c = e - s;
    const float u = 2 * t;
    if (u < 1) return s + c / 2 * Pow(u, n);
    return s + c / 2 * (2 - Pow(2 - u, n));
}

// Backs away below the start while t < k / (k + 1), then runs to the end. With k = 1.70158, 0 to
// 100 is at about -8.8 when t = 0.5; BackOut mirrors this and is at about 108.8.
float BackIn(float s, float e, float t, float k) { return s + (e - s) * t * t * ((k + 1) * t - k); }
float BackOut(float s, float e, float t, float k) {
    const float w = t - 1;
    return s + (e - s) * (w * w * ((k + 1) * w + k) + 1);
}

// The out-bounce on 0..1.
float B(float t) {
    // Four parabolas that each reach 1 where they join, with low points of 0.75, 0.9375 and
    // 0.984375 between the joins. The subtraction centres t on its arc: B(0.5) is 7.5625 * t * t +
    // 0.75 = 0.765625.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (static_cast<double>(t) < 2.5 / 2.75) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPhase = 0.075f;

}  // namespace

// ------------------------------------------------------------------ statics

ParamTable cTween::CleanArgs(ParamTable& args) {
    // Only values change in this pass, so the caller's keys keep their spelling. A long or long
    // long stays as it is, and ReadNumber accepts both.
    for (auto& [key, value] : args) {
        if (const auto* i = std::any_cast<int32_t>(&value))
            value = static_cast<float>(*i);
        else if (const auto* d = std::any_cast<double>(&value))
            value = static_cast<float>(*d);
    }
    ParamTable out;
    for (const auto& [key, value] : args) {
        std::string lower = Lower(key);
        // The map iterates in byte order, where capitals sort before small letters: of "Time" and
        // "time", "Time" is the one kept.
        if (out.count(lower)) {
            // Two keys that differ only in case: keeping both is impossible, so the
            // first stays and the clash is reported instead of silently replaced.
            if (IsShowLog(SHOW_LOG_TYPE::ERROR)) eng::Log::Error("CleanArgs: キーが重複しています : " + key);
            continue;
        }
        out.emplace(std::move(lower), value);
    }
    return out;
}

void cTween::Launch(eng::GameObject* _target, const ParamTable& _param) {
    if (!_target) {
        if (IsShowLog(SHOW_LOG_TYPE::ERROR)) eng::Log::Error("cTween.Launch: 対象がありません");
        return;
    }
    _target->AddComponent<cTween>();
    cTween* first = _target->GetComponent<cTween>();
    // Recorded before the type is checked, so a refused table still leaves the component and this
    // entry behind.
    mTweensList.push_back({_target, first});
    first->Launch(_param);
}

void cTween::MoveFrom(eng::GameObject* _target, ParamTable& _param) { Launch(_target, CleanArgs(_param)); }

void cTween::MoveTo(eng::GameObject* /*_target*/, ParamTable& _param) { CleanArgs(_param); }

void cTween::Play(eng::GameObject*) {}
void cTween::Stop(eng::GameObject*) {}
void cTween::Pause(eng::GameObject*) {}
void cTween::Resume(eng::GameObject*) {}
void cTween::PlayAll() {}
void cTween::StopAll() {}
void cTween::PauseAll() {}
void cTween::ResumeAll() {}

// ----------------------------------------------------------------- instance

void cTween::Launch(const ParamTable& _param) {
    double number = -1;
    const auto typeIt = _param.find(PARAM_LIST::TYPE);
    // The finite check must precede the cast below, because converting NaN or infinity to an
    // integer is undefined. Truncation lets 3.9 count as 3 (COLOR) and -0.5 as 0 (POS).
    const bool found = typeIt != _param.end() && ReadNumber(typeIt->second, number) && std::isfinite(number);
    const long long type = found ? static_cast<long long>(number) : -1;  // read as a TYPE: truncated
    if (type < 0 || type > static_cast<int>(TYPE::VALUE)) {
        if (IsShowLog(SHOW_LOG_TYPE::WARNING)) eng::Log::Warning("無効なタイプ");
        return;
    }
    mAniParam = _param;
    mAniTime = 0;
    double delay = 0;
    const auto delayIt = _param.find(PARAM_LIST::DELAY);
    if (delayIt == _param.end() || !ReadNumber(delayIt->second, delay)) delay = 0;
    mDelayTime = static_cast<float>(delay);
}

bool cTween::IsShowLog(SHOW_LOG_TYPE _data) { return SHOW_LOG == SHOW_LOG_TYPE::VERVOSE || SHOW_LOG == _data; }

void cTween::Play() {}
void cTween::Stop() {}
void cTween::Pause() {}
void cTween::Resume() {}

// ------------------------------------------------------------------- easing

float cTween::linear(float start, float end, float value) { return eng::Mathf::Lerp(start, end, value); }

// Expects both angles in 0..360; a gap of exactly 180 takes the direct way. From 350 to 10 the
// difference is -340, so the path is 350 + 20 * value: 360 halfway and 370 at the end. The result
// isn't wrapped back into range.
float cTween::clerp(float start, float end, float value) {
    constexpr float min = 0.0f;
    constexpr float max = 360.0f;
    const float half = std::fabs((max - min) * 0.5f);
    if (end - start < -half) return start + ((max - start) + end) * value;
    if (end - start > half) return start - ((max - end) + start) * value;
    return start + (end - start) * value;
}

float cTween::spring(float start, float end, float value) {
    // The clamp also keeps the base of pow from going negative, which would give NaN with the
    // exponent 2.2. The curve overshoots before it settles: 0 to 100 is already at about 105 when
    // t = 0.5.
    const float t = eng::Mathf::Clamp01(value);
    const float v = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
    return start + (end - start) * v;
}

float cTween::easeInQuad(float s, float e, float t) { return PowerIn(s, e, t, 2); }
float cTween::easeOutQuad(float s, float e, float t) { return PowerOut(s, e, t, 2); }
float cTween::easeInOutQuad(float s, float e, float t) { return PowerInOut(s, e, t, 2); }
float cTween::easeInCubic(float s, float e, float t) { return PowerIn(s, e, t, 3); }
float cTween::easeOutCubic(float s, float e, float t) { return PowerOut(s, e, t, 3); }
float cTween::easeInOutCubic(float s, float e, float t) { return PowerInOut(s, e, t, 3); }
float cTween::easeInQuart(float s, float e, float t) { return PowerIn(s, e, t, 4); }
float cTween::easeOutQuart(float s, float e, float t) { return PowerOut(s, e, t, 4); }
float cTween::easeInOutQuart(float s, float e, float t) { return PowerInOut(s, e, t, 4); }
float cTween::easeInQuint(float s, float e, float t) { return PowerIn(s, e, t, 5); }
float cTween::easeOutQuint(float s, float e, float t) { return PowerOut(s, e, t, 5); }
float cTween::easeInOutQuint(float s, float e, float t) { return PowerInOut(s, e, t, 5); }

float cTween::easeInSine(float s, float e, float t) {
    const float c = e - s;
    return s + c - c * std::cos(t * (kPi / 2));
}
float cTween::easeOutSine(float s, float e, float t) { return s + (e - s) * std::sin(t * (kPi / 2)); }
float cTween::easeInOutSine(float s, float e, float t) { return s - (e - s) / 2 * (std::cos(kPi * t) - 1); }

// Starts a 1024th of the distance past s, as 2^-10 isn't zero; easeOutExpo likewise ends a 1024th
// short of e.
float cTween::easeInExpo(float s, float e, float t) { return s + (e - s) * std::pow(2.0f, 10 * (t - 1)); }
float cTween::easeOutExpo(float s, float e, float t) { return s + (e - s) * (1 - std::pow(2.0f, -10 * t)); }
float cTween::easeInOutExpo(float s, float e, float t) {
    const float c = e - s;
    const float u = 2 * t;
    if (u < 1) return s + c / 2 * std::pow(2.0f, 10 * (u - 1));
    return s + c / 2 * (2 - std::pow(2.0f, -10 * (u - 1)));
}

// Needs t within -1..1, or the root is NaN. From 0 to 10, t = 0.6 gives 10 * (1 - 0.8) = 2.
float cTween::easeInCirc(float s, float e, float t) { return s - (e - s) * (std::sqrt(1 - t * t) - 1); }
float cTween::easeOutCirc(float s, float e, float t) {
    const float w = t - 1;
    return s + (e - s) * std::sqrt(1 - w * w);
}
float cTween::easeInOutCirc(float s, float e, float t) {
    const float c = e - s;
    const float u = 2 * t;
    if (u < 1) return s - c / 2 * (std::sqrt(1 - u * u) - 1);
    const float w = u - 2;
    return s + c / 2 * (std::sqrt(1 - w * w) + 1);
}

// The in-bounce mirrors the out-bounce in time: it starts at `start` and ends
// at `end` for any distance, the out-bounce scaled by it.
float cTween::easeInBounce(float s, float e, float t) {
    const float c = e - s;
    return s + c - c * B(1 - t);
}
float cTween::easeOutBounce(float s, float e, float t) { return s + (e - s) * B(t); }
float cTween::easeInOutBounce(float s, float e, float t) {
    const float c = e - s;
    const float u = 2 * t;
    // Both halves give the midpoint at t = 0.5, since B(0) is 0, so the switch makes no jump.
    if (t < 0.5f) return s + (c - c * B(1 - u)) / 2;
    return s + c / 2 + c * B(u - 1) / 2;
}

float cTween::easeInBack(float s, float e, float t) { return BackIn(s, e, t, 1.70158f); }
float cTween::easeOutBack(float s, float e, float t) { return BackOut(s, e, t, 1.70158f); }
float cTween::easeInOutBack(float s, float e, float t) {
    // Each half covers only half the distance: 0 to 100 dips to about -10 at t = 0.25 and reaches
    // about 110 at t = 0.75.
    constexpr float k = 2.5949094f;
    const float c = e - s;
    const float u = 2 * t;
    if (u < 1) return s + c / 2 * (u * u * ((k + 1) * u - k));
    const float w = u - 2;
    return s + c / 2 * (w * w * ((k + 1) * w + k) + 2);
}
// The larger k deepens the swing: 0 to 100 is at about -50 when t = 0.5, while the feeble variant
// is back near 0 by then.
float cTween::easeInBackPowerfull(float s, float e, float t) { return BackIn(s, e, t, 5.00158f); }
float cTween::easeOutBackPowerfull(float s, float e, float t) { return BackOut(s, e, t, 5.00158f); }
float cTween::easeInBackFeeble(float s, float e, float t) { return BackIn(s, e, t, 1.00158f); }
float cTween::easeOutBackFeeble(float s, float e, float t) { return BackOut(s, e, t, 1.00158f); }

float cTween::easeInElastic(float s, float e, float t) {
    const float c = e - s;
    // The exact ends are returned directly because the formula would miss s by c / 2048 at t = 0.
    if (t == 0) return s;
    if (t == 1) return s + c;
    const float w = t - 1;
    return s - c * std::pow(2.0f, 10 * w) * std::sin((w - kElasticPhase) * (2 * kPi) / kElasticPeriod);
}

float cTween::easeOutElastic(float s, float e, float t) {
    const float c = e - s;
    if (t == 0) return s;
    if (t == 1) return s + c;
    // The phase is a quarter of the period, so the sine starts at -1 and cancels c at t = 0. At t
    // = 0.15 it is +1, and 0 to 100 overshoots to about 135.
    return s + c + c * std::pow(2.0f, -10 * t) * std::sin((t - kElasticPhase) * (2 * kPi) / kElasticPeriod);
}

float cTween::easeInOutElastic(float s, float e, float t) {
    const float c = e - s;
    if (t == 0) return s;
    const float u = 2 * t;
    // True when t is 1, which gives the exact end. At t = 0.5 the second formula yields s + c / 2,
    // where the first half arrives.
    if (u == 2) return s + c;
    const float w = u - 1;
    if (u < 1) return s - c / 2 * std::pow(2.0f, 10 * w) * std::sin((w - kElasticPhase) * (2 * kPi) / kElasticPeriod);
    return s + c + c / 2 * std::pow(2.0f, -10 * w) * std::sin((w - kElasticPhase) * (2 * kPi) / kElasticPeriod);
}

float cTween::punch(float amplitude, float value) {
    // Returns an offset around zero, not a position between two ends. The sine isn't at zero when
    // value is 1, so this test removes the small remainder. An amplitude of 10 peaks near 5.9
    // around value 0.075.
    if (value == 0 || value == 1) return 0;
    return amplitude * std::pow(2.0f, -10 * value) * std::sin(value * (2 * kPi) / kElasticPeriod);
}

}  // namespace game
