/*
 * Runs one mini-game from spawning to result and gives its types the tools to read the finger.
 * Init shows the field, seeds the random stream, spawns the objects and tells the scene their
 * total. Each object dealt with then goes through CountDone to AddScore, which calls Clear once
 * the score reaches the number spawned. Touch helpers cast a screen point through the field camera
 * onto the anchor's y = 0 plane. Points count only while MiniGameScene is in PLAY, so without that
 * scene nothing is scored.
 */
#include "game/minigame/MiniGameBase.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/AudioManager.h"
#include "game/core/TouchManager.h"
#include "game/debug/DebugManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/minigame/MiniGameScene.h"

namespace game {

namespace {
// The video-recording format: 1080 x 1350 pixels.
constexpr int kMovieWidth = 1080, kMovieHeight = 1350;
}  // namespace

MiniGameScene* MiniGameBase::Scene() const { return MiniGameScene::Instance(); }

void MiniGameBase::Awake() {
    if (rootObj) rootObj->SetActive(false);
    // The recording angle is set before designFov_ is read, so FitCamera later widens from that
    // angle and does not undo it.
    if (eng::Screen::Width() == kMovieWidth && eng::Screen::Height() == kMovieHeight) {
        eng::Log::Info("カメラ視野角変更");
        if (camera) camera->fieldOfView = movieFieldOfView;
    }
    if (camera) designFov_ = camera->fieldOfView;
}

// The run counter is raised inside the seed expression, so the first run counts as 1. On the
// second run a title of five characters adds 2 * 7919 + 5 = 15843 to the scaled game seed;
// overflow just wraps, as the type is unsigned.
void MiniGameBase::Init() {
    if (rootObj) rootObj->SetActive(true);
    // A new layout per run, the same one for the same seed and run.
    rng_.seed(eng::Random::GetSeed() * 0x9E3779B97F4A7C15ull + (++runs_) * 7919u + static_cast<uint64_t>(title.size()));
    score = 0;
    CreateObject();
    if (MiniGameScene* scene = Scene()) scene->SettingContinue(GetScore());
}

void MiniGameBase::Hide() {
    if (rootObj) rootObj->SetActive(false);
}

void MiniGameBase::CreateObject() {
    for (auto& o : objectList)
        if (MiniGameObjectBase* old = o.Get()) eng::Destroy(old->gameObject());
    objectList.clear();
    eng::Transform* anchor = objectCreateAnchor ? objectCreateAnchor->transform() : nullptr;
    for (size_t i = 0; i < objectTemplates.size(); ++i) {
        const MiniGameObjectBase* tmpl = objectTemplates[i].Get();
        // A template without an entry in createObjectNum gets no copies: counts {3, 2} with three
        // templates spawn three of kind 0, two of kind 1 and none of kind 2.
        const int copies = i < createObjectNum.size() ? createObjectNum[i] : 0;
        if (!tmpl) continue;
        for (int k = 0; k < copies; ++k) {
            MiniGameObjectBase* copy = eng::Instantiate(tmpl, anchor);
            if (!copy) continue;
            copy->kind = static_cast<int>(i);
            copy->gameObject()->SetActive(true);
            objectList.emplace_back(copy);
        }
    }
    // Init runs in a second pass, when the list is complete, so an object can already find all the
    // others through its game.
    for (auto& o : objectList)
        if (MiniGameObjectBase* obj = o.Get()) obj->Init(this);
}

// This is the number of objects asked for, not the points made, which are in score. Counts {3, 2}
// give 5.
int MiniGameBase::GetScore() const {
    int n = 0;
    for (int c : createObjectNum) n += c;
    return n;
}

void MiniGameBase::AddScore() {
    MiniGameScene* scene = Scene();
    // Whatever comes to rest after the run has ended is not counted.
    if (!scene || scene->CurrentState() != MiniGameScene::PLAY) return;
    score++;
    // The threshold is a float: with 2.5 the button appears at the third point. Later points
    // switch it on again, which changes nothing.
    if (scene->continueObjectNum <= static_cast<float>(score)) scene->SetActiveContinueButton(true);
    // The goal is the number of copies really spawned, so a template that gave none cannot hold up
    // the clear.
    if (score >= static_cast<int>(objectList.size())) Clear();
}

void MiniGameBase::Clear() {
    MiniGameScene* scene = Scene();
    if (!scene) return;
    // The flag is set before ToResult, so whatever that call starts can already read it.
    scene->SetIsPerfect(true);
    scene->ToResult();
    if (CommonUIManager* common = CommonUIManager::Instance()) {
        common->SetActivePoint(true);
        common->SetActiveOptionButton(false);
    }
}

bool MiniGameBase::IsPlaying() const {
    if (!Shown()) return false;
    const MiniGameScene* scene = Scene();
    return scene && scene->IsStart() && scene->CurrentState() == MiniGameScene::PLAY;
}

int MiniGameBase::Remaining() const {
    int n = 0;
    // Objects destroyed in the meantime read as null and do not count as remaining.
    for (const auto& o : objectList)
        if (const MiniGameObjectBase* obj = o.Get(); obj && !obj->IsDone()) n++;
    return n;
}

MiniGameObjectBase* MiniGameBase::NearestObject(eng::Vector2 at, float reach,
                                                const std::function<bool(const MiniGameObjectBase&)>& usable) const {
    MiniGameObjectBase* best = nullptr;
    // Starting from reach makes the limit exclusive: with reach 1, objects at 0.8, 0.5 and 1.0
    // give the second, and one at exactly 1.0 is never taken. On a tie the earlier in the list
    // stays.
    float bestD = reach;
    for (const auto& o : objectList) {
        MiniGameObjectBase* obj = o.Get();
        if (!obj || obj->IsDone() || (usable && !usable(*obj))) continue;
        const eng::Vector3 p = obj->transform()->LocalPosition();
        const float d = glm::length(eng::Vector2(p.x, p.z) - at);
        if (d < bestD) {
            bestD = d;
            best = obj;
        }
    }
    return best;
}

void MiniGameBase::CountDone(MiniGameObjectBase* object, const eng::Vector3& at) {
    if (!object || object->IsDone()) return;
    // Marking comes before scoring, so a second report of the same object stops at the test above.
    // An object that settles after the run is still marked, though AddScore refuses the point.
    object->MarkDone();
    if (eng::ParticleSystem* burst = doneEffect.Get()) {
        burst->transform()->SetPosition(Field()->TransformPoint(at));
        burst->Play();
    }
    // The last argument follows the score before this point: 0.9 at 0, up to 1.15 at 5, then 0.9
    // again at 6.
    if (AudioManager* audio = AudioManager::Instance())
        audio->SePlay(AudioManager::SE_INDEX::SCORE_IN, false, 0, 0.7f, 0.9f + 0.05f * static_cast<float>(score % 6));
    AddScore();
}

float MiniGameBase::Range(float lo, float hi) {
    // An empty or reversed range answers lo without a draw, since the distribution requires lo <=
    // hi.
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

int MiniGameBase::Range(int lo, int hiExclusive) {
    // With lo 2 and hiExclusive 5 the results are 2, 3 or 4. A range of one value or none answers
    // lo and leaves the stream where it was.
    if (hiExclusive <= lo + 1) return lo;
    return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(rng_);
}

MiniGameBase::Finger MiniGameBase::FingerPhase() const {
    const TouchManager* touch = TouchManager::Instance();
    if (!touch) return Finger::None;
    // Down is asked first, so a frame that counts as both down and moving is reported as Down.
    if (touch->CheckTouchDown(0)) return Finger::Down;
    if (touch->CheckTouchMove(0)) return Finger::Held;
    if (touch->CheckTouchUp(0)) return Finger::Up;
    return Finger::None;
}

eng::Transform* MiniGameBase::Field() const {
    if (objectCreateAnchor) return objectCreateAnchor->transform();
    return rootObj ? rootObj->transform() : transform();
}

bool MiniGameBase::ScreenToField(eng::Vector2 screen, eng::Vector3* at) const {
    const eng::Camera* cam = camera.Get();
    if (!cam) return false;
    const eng::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    const eng::Transform* field = Field();
    // The ray is taken into field space, where the plane is y = 0. From (0, 10, 0) along (0, -1,
    // 0.5), t is 10 and the hit lies at z = 5. A ray almost parallel to the plane, or one that
    // meets it behind its origin, is refused.
    const eng::Vector3 o = field->InverseTransformPoint(ray.origin);
    const eng::Vector3 d = field->InverseTransformDirection(ray.direction);
    if (std::fabs(d.y) < 1e-5f) return false;
    const float t = -o.y / d.y;
    if (t <= 0) return false;
    if (at) *at = o + d * t;
    return true;
}

bool MiniGameBase::FingerOnField(eng::Vector3* at) const {
    TouchManager* touch = TouchManager::Instance();
    if (!touch || !touch->TouchFlg(0)) return false;
    // A finger on a control of the interface is not on the field.
    if (const eng::Collider* hit = touch->GetHitObj(0).collider.Get(); hit && hit->gameObject()->layer() == eng::Layer::UI)
        return false;
    const eng::Camera* ui = touch->myCamera.Get();
    if (!ui) return false;
    // The touch position belongs to the interface camera's world, so that camera turns it into
    // pixels before the field camera casts it.
    const eng::Vector3 screen = ui->WorldToScreenPoint(touch->GetTouchPos(TouchManager::MAX, 0));
    return ScreenToField({screen.x, screen.y}, at);
}

eng::Vector3 MiniGameBase::FieldToScreen(const eng::Vector3& at) const {
    const eng::Camera* cam = camera.Get();
    if (!cam) return at;
    return cam->WorldToScreenPoint(Field()->TransformPoint(at));
}

void MiniGameBase::Update() {
    if (!Shown() || !DebugManager::IsDebug()) return;
    if (eng::Input::GetKeyDown(eng::KeyCode::R)) {
        if (MiniGameScene* scene = Scene()) scene->BackToTitle();
        return;
    }
    if (eng::Input::GetKeyDown(eng::KeyCode::C)) Clear();
}

void MiniGameBase::LateUpdate() {
    // Fitting again each frame follows a change of the screen's shape during the run.
    if (Shown()) FitCamera();
}

// A screen narrower than the design's would cut the field's sides off: the
// view widens until the field's width fits again.
void MiniGameBase::FitCamera() {
    eng::Camera* cam = camera.Get();
    if (!cam || fitWidth <= 0 || cam->orthographic) return;
    // Still -1 if no camera was set when Awake ran. Working from this stored angle keeps the
    // widening from building up frame by frame.
    if (designFov_ < 0) designFov_ = cam->fieldOfView;
    const float aspect = cam->aspect();
    if (aspect <= 0) return;
    // With fitWidth 6, fitDistance 10 and aspect 0.5, the half height is atan(3 / 10 / 0.5), about
    // 31 degrees, so a design angle of 60 grows to about 62. At aspect 0.75 about 44 would do, and
    // 60 stays. The result is capped at 120.
    const float halfH = std::atan(fitWidth * 0.5f / std::max(fitDistance, 0.01f) / aspect) * eng::Mathf::Rad2Deg;
    cam->fieldOfView = std::min(std::max(designFov_, halfH * 2.0f), 120.0f);
}

}  // namespace game
