#include "game/debug/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/app/Application.h"
#include "engine/app/StateDigest.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "game/debug/StrikeZone.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/TitleScene.h"
#include "game/save/GameSaveData.h"
#include "game/stage/ControllerManager.h"
#include "game/stage/CrushObject.h"
#include "game/stage/CrusherScript.h"
#include "game/stage/MainScene.h"
#include "game/stage/ResultManager.h"
#include "game/stage/StageData.h"
#include "game/stage/StageManager.h"

namespace game {

namespace {

// Seconds a player watches the result screen: until the coins have counted up.
constexpr float kResultWatch = 3.8f;
// Seconds between a press on the title and the next look at the screen.
constexpr float kPressWait = 0.45f;
// An open spot of the belt, in interface units: no control sits there in play.
const eng::Vector2 kBeltPoint{375, 760};

bool Contains(const std::vector<eng::ObjectId>& ids, eng::ObjectId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The striking part's trigger of the placed crusher.
eng::Collider* StrikingTrigger() {
    ControllerManager* controls = ControllerManager::Instance();
    CrusherScript* crusher = controls ? controls->CrusherObj() : nullptr;
    if (!crusher) return nullptr;
    // The crusher's colliders stay the same while its hierarchy does; asked every frame of play.
    static std::vector<eng::Collider*> colliders;
    static eng::ObjectId collectedFrom;
    static uint64_t collectedAt = 0;
    const uint64_t stamp = eng::Transform::HierarchyStamp();
    if (collectedFrom != crusher->GetInstanceId() || collectedAt != stamp) {
        crusher->gameObject()->GetComponentsInChildren<eng::Collider>(colliders);
        collectedFrom = crusher->GetInstanceId();
        collectedAt = stamp;
    }
    for (eng::Collider* c : colliders)
        if (c->isTrigger && c->gameObject()->CompareTag(CrushObject::CRUSHER_TAG)) return c;
    return nullptr;
}

}  // namespace

double AutoPlayer::Now() { return eng::World::Current() ? eng::World::Current()->time().unscaledTime : 0; }

AutoPlayer* AutoPlayer::CreateAsleep() {
    eng::GameObject* go = eng::GameObject::Create("AutoPlayer");
    go->SetActive(false);
    eng::DontDestroyOnLoad(go);
    return go->AddComponent<AutoPlayer>();
}

void AutoPlayer::Awake() {
    eng::DontDestroyOnLoad(gameObject());
    // A tool, not the game: a recording's checks leave it out.
    gameObject()->SetTag(std::string(eng::kEditorOnlyTag));
    screens_ = MakeAutoPlayScreens();
    runStart_ = Now();
    cpuStart_ = std::clock();
}

void AutoPlayer::OnDestroy() {
    ReleaseTouch();
    TouchUp();
}

int AutoPlayer::StarsEarned() const {
    int n = 0;
    for (const auto& r : records_) n += r.stars;
    return n;
}

int AutoPlayer::CoinsEarned() const {
    int n = 0;
    for (const auto& r : records_) n += r.coinsPaid;
    return n;
}

std::string AutoPlayer::FormatLevel(const LevelRecord& r) {
    char line[200];
    std::snprintf(line, sizeof line, "level %3d  %-6s  stage %2d  broken %2d/%-2d  %3d%%  %d star%s  +%3d coins  held %d",
                  r.level, r.boss ? "boss" : "normal", r.stage, r.broken, r.total, r.percent, r.stars,
                  r.stars == 1 ? " " : "s", r.coinsPaid, r.coinsHeld);
    return line;
}

std::string AutoPlayer::Held() {
    return "held " + std::to_string(GameSaveData::GetHavePoint()) +
           (eng::Prefs::LastSaveSucceeded() ? "" : "  (not saved)");
}

void AutoPlayer::Say(const std::string& line) {
    if (print) {
        print(line);
    } else {
        // Out at once: a line stands for progress that is already saved, and a run
        // that is killed must not take its last lines with it.
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

eng::Vector2 AutoPlayer::InterfaceToScreen(eng::Vector2 p) {
    eng::UICamera* ui = eng::UICamera::Find();
    if (!ui || !ui->camera()) return p;
    const eng::Vector3 s = ui->camera()->WorldToScreenPoint({p.x, p.y, 0});
    return {s.x, s.y};
}

void AutoPlayer::TapScreen(eng::Vector2 p) {
    if (Touching()) return;
    eng::InputScript::BeginTouch(++touchId_, InterfaceToScreen(p));
    touching_ = true;
}

void AutoPlayer::TouchDown(eng::Vector2 p) {
    if (Touching()) return;
    eng::InputScript::BeginTouch(++touchId_, InterfaceToScreen(p));
    dragging_ = true;
    dragAt_ = p;
}

void AutoPlayer::TouchMove(eng::Vector2 p) {
    if (!dragging_) return;
    eng::InputScript::MoveTouch(touchId_, InterfaceToScreen(p));
    dragAt_ = p;
}

void AutoPlayer::TouchUp() {
    if (!dragging_) return;
    eng::InputScript::EndTouch(touchId_);
    dragging_ = false;
}

bool AutoPlayer::PlayScreens() {
    for (auto& screen : screens_) {
        if (!screen->InFront(*this)) continue;
        screen->Play(*this);
        // The main stage's own patience starts again when the screen lets go.
        stepStart_ = levelStart_ = Now();
        waitUntil_ = Now() + kPressWait;
        return true;
    }
    return false;
}

void AutoPlayer::Tap(const eng::GameObject* target) {
    if (!target) return;
    const eng::Vector3 w = target->transform()->Position();
    TapScreen({w.x, w.y});
}

void AutoPlayer::ReleaseTouch() {
    if (!touching_) return;
    eng::InputScript::EndTouch(touchId_);
    touching_ = false;
}

void AutoPlayer::Update() {
    // A tap is a finger down for one frame and up the next.
    if (touching_) {
        ReleaseTouch();
        return;
    }
    if (done_) return;
    if (levelsToPlay <= 0 && step_ != Step::Finished) {
        Finish(false, "");
        return;
    }
    if (step_ != Step::Boot && PlayScreens()) return;
    // A drag a screen player left open ends when its screen goes.
    TouchUp();
    switch (step_) {
        case Step::Boot: {
            GameManager* gm = eng::FindObjectOfType<GameManager>();
            SceneManager* sm = eng::FindObjectOfType<SceneManager>();
            MainScene* main = eng::FindObjectOfType<MainScene>();
            if (gm && sm && main && main->initCount > 0 && !sm->GetFadeFlg()) {
                step_ = Step::Title;
                stepStart_ = levelStart_ = Now();
            } else if (Now() - runStart_ > 30) {
                Finish(true, "the game did not reach its title");
            }
            break;
        }
        case Step::Title: UpdateTitle(); break;
        case Step::Play: UpdatePlay(); break;
        case Step::Result: UpdateResult(); break;
        case Step::Finished: break;
    }
}

void AutoPlayer::UpdateTitle() {
    GameManager* gm = GameManager::Instance();
    MainScene* main = MainScene::Instance();
    if (!gm || !main) return;
    // After the last result: the next level is prepared and saved, then the run ends.
    if (static_cast<int>(records_.size()) >= levelsToPlay) {
        if (Now() >= waitUntil_ && gm->CurrentState() == GameManager::TITLE) Finish(false, "");
        return;
    }
    if (gm->CurrentState() == GameManager::MAIN) {
        step_ = Step::Play;
        skipped_.clear();
        judged_.clear();
        return;
    }
    if (Now() < waitUntil_) return;
    if (Now() - levelStart_ > 20) {
        Finish(true, "the level did not start from the title");
        return;
    }
    TitleScene* title = eng::FindObjectOfType<TitleScene>();
    if (title && title->rootObj && title->rootObj->activeInHierarchy()) {
        eng::Transform* play = title->rootObj->transform()->Find("PlayButton");
        Tap(play ? play->gameObject() : nullptr);
    } else if (main->startButton && main->startButton->activeInHierarchy()) {
        Tap(main->startButton.Get());
    }
    waitUntil_ = Now() + kPressWait;
}

namespace {

// Where the striking part's trigger is at the bottom of a stroke: its box at rest,
// carried to the crush pose. Most crushers drop straight down, but a swinging one
// (a mace, a pendulum) rests off to the side and strikes somewhere else.
eng::Bounds StrikeBounds(eng::Collider* head) {
    eng::Bounds b = head->bounds();
    ControllerManager* controls = ControllerManager::Instance();
    CrusherScript* crusher = controls ? controls->CrusherObj() : nullptr;
    eng::GameObject* part = crusher ? crusher->obj.Get() : nullptr;
    if (!part) return b;
    eng::Transform* t = part->transform();
    // Asked every frame of play while the crusher rests: the last answer holds
    // while the head's box, the part's pose (its version) and the crush pose do.
    struct Last {
        eng::Bounds rest, strike;
        const eng::Transform* part = nullptr;
        uint64_t pose = 0;
        eng::Vector3 crushPos{0}, crushRot{0};
    };
    static Last last;
    t->LocalToWorldMatrix();
    const uint64_t pose = t->PoseVersion();
    const eng::Vector3 crushPos = crusher->CrushLocalPos(), crushRot = crusher->CrushRot();
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    if (last.part == t && last.pose == pose && same(last.rest, b) && same(last.crushPos, crushPos) &&
        same(last.crushRot, crushRot))
        return last.strike;
    last.part = t;
    last.pose = pose;
    last.rest = b;
    last.crushPos = crushPos;
    last.crushRot = crushRot;
    const eng::Matrix4 parent = t->Parent() ? t->Parent()->LocalToWorldMatrix() : eng::Matrix4(1.0f);
    const eng::Matrix4 crushed = parent * glm::translate(eng::Matrix4(1.0f), crusher->CrushLocalPos()) *
                                 glm::mat4_cast(eng::EulerToQuat(crusher->CrushRot())) *
                                 glm::scale(eng::Matrix4(1.0f), t->LocalScale());
    const eng::Vector4 local = t->WorldToLocalMatrix() * eng::Vector4(b.center, 1.0f);
    b.center = eng::Vector3(crushed * local);
    last.strike = b;
    return b;
}

}  // namespace

bool AutoPlayer::ObjectUnderCrusher() {
    StageManager* stage = StageManager::Instance();
    StageData* data = stage ? stage->StageObj() : nullptr;
    eng::Collider* head = StrikingTrigger();
    if (!data || !head) return false;
    // Where the head strikes, dropped straight down onto the belt.
    const eng::Bounds h = StrikeBounds(head);
    const float lead = stage->MoveSpeed() * 0.15f;
    const auto& row = data->ObjectList();
    for (size_t i = 0; i < row.size(); ++i) {
        CrushObject* o = row[i].Get();
        if (!o || o->HP() <= 0 || !o->boxCollider) continue;
        if (SurelyMissesStrike(*o->boxCollider.Get(), h, lead) || !UnderStrike(o->boxCollider->bounds(), h, lead)) continue;
        const eng::ObjectId id = o->GetInstanceId();
        if (!Contains(judged_, id)) {
            judged_.push_back(id);
            const bool kept = std::find(letThrough.begin(), letThrough.end(), static_cast<int>(i)) != letThrough.end();
            if (kept || std::uniform_real_distribution<float>(0, 1)(rng_) < missChance) skipped_.push_back(id);
        }
        if (!Contains(skipped_, id)) return true;
    }
    return false;
}

void AutoPlayer::UpdatePlay() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->CurrentState() == GameManager::RESULT) {
        step_ = Step::Result;
        stepStart_ = Now();
        recorded_ = false;
        return;
    }
    if (gm->CurrentState() != GameManager::MAIN) return;
    if (Now() - levelStart_ > levelTimeout) {
        Finish(true, "a level did not end");
        return;
    }
    ControllerManager* controls = ControllerManager::Instance();
    if (controls && controls->CurrentState() == ControllerManager::IDLE && ObjectUnderCrusher()) TapScreen(kBeltPoint);
}

void AutoPlayer::UpdateResult() {
    ResultManager* result = ResultManager::Instance();
    MainScene* main = MainScene::Instance();
    if (!result || !main) return;
    if (!recorded_) {
        LevelRecord r;
        r.level = result->thisStageLevel;
        r.boss = main->IsBoss();
        r.stage = main->selectStageNo;
        StageManager* stage = StageManager::Instance();
        if (StageData* data = stage ? stage->StageObj() : nullptr) {
            r.broken = data->GetDestroyObjNum();
            r.total = data->MaxObjNum();
        }
        r.percent = MainScene::ProgressPercent(r.broken, r.total);
        r.stars = ResultManager::StarsFor(main->CurrentClearType);
        r.coinsPaid = result->getPointNum;
        r.coinsHeld = GameSaveData::GetHavePoint();
        records_.push_back(r);
        // A line stands for a result that is saved; one the store refused says so.
        Say(FormatLevel(r) + (eng::Prefs::LastSaveSucceeded() ? "" : "  (not saved)"));
        recorded_ = true;
    }
    if (Now() - stepStart_ < kResultWatch) return;
    if (result->nextButton && result->nextButton->activeInHierarchy()) {
        Tap(result->nextButton.Get());
        step_ = Step::Title;
        levelStart_ = Now();
        waitUntil_ = Now() + kPressWait + 0.3f;
    }
}

void AutoPlayer::Finish(bool failed, const std::string& why) {
    done_ = true;
    failed_ = failed;
    step_ = Step::Finished;
    if (failed) Say("autoplay: stopped: " + why);
    char line[200];
    std::snprintf(line, sizeof line,
                  "autoplay: %zu levels, %d stars, %d coins earned, %.1f simulated seconds, %.2f CPU seconds",
                  records_.size(), StarsEarned(), CoinsEarned(), Now() - runStart_,
                  static_cast<double>(std::clock() - cpuStart_) / CLOCKS_PER_SEC);
    Say(line);
    if (quitWhenDone) eng::Application::Quit();
}

}  // namespace game
