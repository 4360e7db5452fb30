/*
 * Shows the saved coin total and animates its growth, and handles the option and home buttons.
 * PlayAddPointAnim starts a coroutine that floats the gain label and counts the counter up to the
 * saved total, with a repeating sound tied to the count. The counter's own text is the starting
 * value, so whatever SetPointText wrote last decides where the count begins. StopAddPointAnim puts
 * the final total on screen at once and calls off the vibration.
 */
#include "game/flow/CommonUIManager.h"

#include <charconv>

#include "engine/scene/Colored.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "game/carwash/MetaGameScene.h"
#include "game/carwash/MetaTutorialManager.h"
#include "game/core/AudioManager.h"
#include "game/core/VibrationManager.h"
#include "game/debug/DebugManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/OptionDialog.h"
#include "game/save/GameSaveData.h"

namespace game {

namespace {
// Gives null for a missing component or one that carries no text, so callers test the result.
eng::Texted* TextOf(const eng::Ref<eng::Component>& c) { return dynamic_cast<eng::Texted*>(c.Get()); }
}  // namespace

void CommonUIManager::Awake() {
    if (addPointText) addPointText->gameObject()->SetActive(false);
    if (homeButtonObj) homeButtonObj->SetActive(false);
    HideRecordObjects();
}

void CommonUIManager::HideRecordObjects() {
    if (!DebugManager::IsRecordVideo()) return;
    for (auto& o : hideRecordObj)
        if (o) o->SetActive(false);
}

// The label's parent is moved and hidden as a whole; a label without a parent stands for itself.
eng::GameObject* CommonUIManager::PointGroup() const {
    if (!pointText) return nullptr;
    eng::Transform* parent = pointText->transform()->Parent();
    return parent ? parent->gameObject() : pointText->gameObject();
}

void CommonUIManager::SetPointText(int score) {
    if (auto* t = TextOf(pointText)) t->SetText(std::to_string(score));
}

// Reads the leading digits of the label. "350" gives 350, while text that does not start with a
// number, or one too large for an int, gives 0.
int CommonUIManager::ShownPoint() const {
    const auto* t = dynamic_cast<const eng::Texted*>(pointText.Get());
    if (!t) return 0;
    int v = 0;
    const std::string& s = t->GetText();
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

void CommonUIManager::PlayAddPointAnim() {
    isPlayVibe = true;
    StartCoroutine(AddPointAnim());
}

// Timeline from the call: at 1 second the gain label appears, at 1.5 it starts to rise and fade
// while the count and the vibration begin, and at 2 the count ends. With 800 before and 964 saved,
// the label reads "+164" and a counter showing 800 climbs to 964.
eng::Task CommonUIManager::AddPointAnim() {
    co_await eng::Wait(1.0f);
    // Read after the wait, so coins saved during that first second are included.
    const int saved = GameSaveData::GetHavePoint();
    if (eng::Component* gain = addPointText.Get()) {
        gain->gameObject()->SetActive(true);
        if (auto* c = dynamic_cast<eng::Colored*>(gain)) c->SetColor(eng::Color::White());
        // In 64 bits: a tampered previous count must not overflow the difference.
        const long long gained = static_cast<long long>(saved) - GameSaveData::GetPrevHavePoint();
        if (auto* t = TextOf(addPointText)) t->SetText("+" + std::to_string(gained));
        eng::Vector3 p = gain->transform()->LocalPosition();
        p.y = -50;
        gain->transform()->SetLocalPosition(p);
        const float targetY = pointText ? pointText->transform()->LocalPosition().y - 20 : 0;
        eng::Tween::LocalMoveY(gain->transform(), targetY, 1.0f).SetDelay(0.5f).SetEase(eng::Ease::OutQuad);
        if (auto* c = dynamic_cast<eng::Colored*>(gain)) eng::Tween::Alpha(c, 0, 0.5f).From(1.0f).SetDelay(0.5f);
    }
    const float from = static_cast<float>(ShownPoint());
    countUp_ = eng::Tween::Value(gameObject(), from, static_cast<float>(saved), 0.5f,
                                 [this](float v) { SetPointText(static_cast<int>(v)); })
                   .SetDelay(0.5f)
                   .OnStart([this] {
                       // The delayed call first fires after 0.1 seconds, so the opening sound is
                       // played by hand.
                       PlaySeRateCountUp();
                       countSound_ = eng::Tween::DelayedCall(0.1f, [this] { PlaySeRateCountUp(); })
                                         .SetLoops(-1)
                                         .SetTarget(gameObject());
                   })
                   .OnComplete([this, saved] {
                       // Writes the integer itself, since a float cannot hold every whole number
                       // above 16,777,216. The sound loops without end and stops only through this
                       // Kill.
                       SetPointText(saved);
                       countSound_.Kill();
                   });
    co_await eng::Wait(0.5f);
    // Tested after the waits, so a StopAddPointAnim in the meantime suppresses the vibration.
    if (isPlayVibe && GameSaveData::IsPlayVibe()) VibrationManager::Vibration(-1, 1, true);
}

void CommonUIManager::StopAddPointAnim() {
    if (addPointText) addPointText->gameObject()->SetActive(false);
    if (AudioManager* a = AudioManager::Instance()) a->SeStop(AudioManager::SE_INDEX::RESULT_SCORE_UP);
    SetPointText(GameSaveData::GetHavePoint());
    isPlayVibe = false;
}

void CommonUIManager::PlaySeRateCountUp() {
    if (AudioManager* a = AudioManager::Instance()) a->SePlay(AudioManager::SE_INDEX::RESULT_SCORE_UP, false, 0, 0.4f, 1, 0);
}

void CommonUIManager::SetActivePoint(bool value) {
    if (eng::GameObject* g = PointGroup()) g->SetActive(value);
}

void CommonUIManager::SetPointObjPosY(float posY) {
    if (eng::GameObject* g = PointGroup()) {
        eng::Vector3 p = g->transform()->LocalPosition();
        p.y = posY;
        g->transform()->SetLocalPosition(p);
    }
}

void CommonUIManager::SetActiveOptionButton(bool value) {
    if (optionButtonObj) optionButtonObj->SetActive(value);
    // Has to come last: the button just shown may itself be on the list hidden for recording.
    HideRecordObjects();
}

void CommonUIManager::ShowHomeButton(bool show) {
    if (homeButtonObj) homeButtonObj->SetActive(show);
}

void CommonUIManager::ClickOptionButton() {
    if (AudioManager* a = AudioManager::Instance()) a->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON, false, 0, 1, 1, 0);
    if (optionDialog) optionDialog->OpenDialog();
}

void CommonUIManager::ClickHomeButton() {
    if (AudioManager* a = AudioManager::Instance()) a->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON, false, 0, 1, 1, 0);
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::TITLE);
    ShowHomeButton(false);
    // The car-wash tour's last step is this way back to the main game.
    if (MetaTutorialManager::IsStep(MetaTutorialManager::RETURN_MAIN_GAME))
        if (MetaTutorialManager* tour = MetaTutorialManager::Instance()) tour->Finish();
    // SetState(TITLE) hides the main stage and the skin shop but not this scene, so it must be
    // hidden here.
    if (MetaGameScene* shop = MetaGameScene::Instance()) shop->Hide();
}

bool CommonUIManager::IsOpenOptionDialog() const { return optionDialog && optionDialog->IsOpen(); }

}  // namespace game
