// Our own small tween kit, kept beside the engine's tween library. cTween fixes
// the vocabulary of a table-driven tween (what is animated, how, with which
// curve and loop), cleans parameter tables and registers a tween component on
// the animated object; it also carries the full set of easing curves as
// functions of (start, end, progress). Its per-frame stepping is not written:
// the screens animate through the engine's tween library (engine/tween).
//
// Index: enumerations and parameter keys; the table type; static entry points
// (CleanArgs, Launch, MoveFrom, MoveTo, the no-op play controls); the instance
// entry points; the easing curves.
#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

// A parameter table: lower-case keys after CleanArgs; values of any type.
using ParamTable = std::map<std::string, std::any>;

class cTween : public eng::Behaviour {
public:
    enum class SHOW_LOG_TYPE { VERVOSE = 0, WARNING = 1, ERROR = 2, NONE = 3 };
    enum class MODE { TO = 0, FROM = 1, ADD = 2, BY = 3, SHAKE = 4 };
    enum class TYPE { POS = 0, ROTATE = 1, SCALE = 2, COLOR = 3, VALUE = 4 };
    enum class LOOP_TYPE { NONE = 0, LOOP = 1, PING_POING = 2 };
    enum class PLAY_MODE { WAIT = 0, PLAY = 1, PAUSE = 2 };
    enum class EASE_TYPE {
        easeInQuad = 0,
        easeOutQuad,
        easeInOutQuad,
        easeInCubic,
        easeOutCubic,
        easeInOutCubic,
        easeInQuart,
        easeOutQuart,
        easeInOutQuart,
        easeInQuint,
        easeOutQuint,
        easeInOutQuint,
        easeInSine,
        easeOutSine,
        easeInOutSine,
        easeInExpo,
        easeOutExpo,
        easeInOutExpo,
        easeInCirc,
        easeOutCirc,
        easeInOutCirc,
        linear = 21,
        spring,
        easeInBounce,
        easeOutBounce,
        easeInOutBounce,
        easeInBack = 26,
        easeOutBack,
        easeInOutBack,
        easeInElastic,
        easeOutElastic,
        easeInOutElastic,
        punch = 32,
        easeOutBackPowerful = 33,
        easeInBackPowerful = 34,
        easeOutBackFeeble = 35,
        easeInBackFeeble = 36,
    };

    // The keys of a parameter table (all lower case).
    struct PARAM_LIST {
        static inline const std::string POSITION = "position";
        static inline const std::string X = "x";
        static inline const std::string Y = "y";
        static inline const std::string Z = "z";
        static inline const std::string SPEED = "speed";
        static inline const std::string TIME = "time";
        static inline const std::string DELAY = "delay";
        static inline const std::string IS_LOCAL = "islocal";
        static inline const std::string EASE_TYPE = "easetype";
        static inline const std::string LOOP_TYPE = "looptype";
        static inline const std::string AMOUNT = "amount";
        static inline const std::string CALL_START_METHOD = "onstart";
        static inline const std::string CALL_START_METHOD_PARAM = "onstartparams";
        static inline const std::string CALL_UPDATE_METHOD = "onupdate";
        static inline const std::string CALL_UPDATE_METHOD_PARAM = "onupdateparams";
        static inline const std::string CALL_END_METHOD = "oncomplete";
        static inline const std::string CALL_END_METHOD_PARAM = "oncompleteparams";
        static inline const std::string CALL_END_METHOD_TARGET = "oncompletetarget";
        static inline const std::string FROM = "from";
        static inline const std::string TO = "to";
        static inline const std::string COLOR = "color";
        static inline const std::string PATH = "path";
        static inline const std::string IGNORE_TIME_SCLAE = "ignoretimescale";
        static inline const std::string TYPE = "type";
        static inline const std::string MODE = "mode";
    };

    // One launched tween: the animated object and its cTween component. Both are
    // weak handles: they read as empty once the object is gone.
    struct TWEEN_OBJ {
        eng::Ref<eng::GameObject> obj;
        eng::Ref<cTween> tween;
    };

    struct Defaults {
        static inline eng::Vector3 up{0, 1, 0};
    };

    // The least severity that is logged.
    static inline SHOW_LOG_TYPE SHOW_LOG = SHOW_LOG_TYPE::WARNING;
    // Every launched tween, in launch order.
    static inline std::vector<TWEEN_OBJ> mTweensList;

    EASE_TYPE mEaseType = EASE_TYPE::easeInQuad;
    float mAniTime = 0;    // seconds elapsed
    float mDelayTime = 0;  // seconds
    PLAY_MODE mPlayMode = PLAY_MODE::PLAY;
    bool mIsIgnoreTimeScale = false;
    bool mIsPlayOnAwake = false;
    std::vector<eng::Vector3> mMovePos;  // a path
    ParamTable mAniParam;
    eng::Vector3 mCalcVector3{0, 0, 0};
    eng::Vector2 mCalcVector2{0, 0};

    // ------------------------------------------------------------ statics

    // A new table from `args`: 32-bit integers and doubles in `args` become
    // floats (in `args` itself), then every key is lower-cased. Keys that meet
    // after lower-casing are an error: the first (in key order) is kept and the
    // clash is logged.
    static ParamTable CleanArgs(ParamTable& args);
    // Adds a cTween to `_target`, records (`_target`, its first cTween) in
    // mTweensList and launches that first cTween with `_param`.
    static void Launch(eng::GameObject* _target, const ParamTable& _param);
    static void MoveFrom(eng::GameObject* _target, ParamTable& _param);
    // Cleans `_param`; launches nothing.
    static void MoveTo(eng::GameObject* _target, ParamTable& _param);

    // Play controls by target and for all: they have no effect.
    static void Play(eng::GameObject* _target);
    static void Stop(eng::GameObject* _target);
    static void Pause(eng::GameObject* _target);
    static void Resume(eng::GameObject* _target);
    static void PlayAll();
    static void StopAll();
    static void PauseAll();
    static void ResumeAll();

    // ----------------------------------------------------------- instance

    // Reads "type" (required): a type outside POS..VALUE is refused with a
    // warning and changes nothing. A valid one keeps the table, resets mAniTime
    // and takes mDelayTime from "delay" (0 when absent or empty).
    void Launch(const ParamTable& _param);
    static bool IsShowLog(SHOW_LOG_TYPE _data);
    // No effect.
    void Play();
    void Stop();
    void Pause();
    void Resume();

    // ------------------------------------------------------------ easing
    // (start, end, value): value is the progress, normally 0..1, not clamped
    // unless said.

    static float linear(float start, float end, float value);  // clamped
    // Angles in degrees, the short way round through 0/360.
    static float clerp(float start, float end, float value);
    static float spring(float start, float end, float value);  // clamped
    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    static float easeInBounce(float start, float end, float value);
    static float easeOutBounce(float start, float end, float value);
    static float easeInOutBounce(float start, float end, float value);
    static float easeInBack(float start, float end, float value);
    static float easeOutBack(float start, float end, float value);
    static float easeInOutBack(float start, float end, float value);
    static float easeInBackPowerfull(float start, float end, float value);
    static float easeOutBackPowerfull(float start, float end, float value);
    static float easeInBackFeeble(float start, float end, float value);
    static float easeOutBackFeeble(float start, float end, float value);
    static float easeInElastic(float start, float end, float value);
    static float easeOutElastic(float start, float end, float value);
    static float easeInOutElastic(float start, float end, float value);
    static float punch(float amplitude, float value);
};

}  // namespace game
