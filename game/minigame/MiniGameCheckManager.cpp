/*
 * Puts the offer of a mini-game in front of the title. Update waits until the schedule has one due
 * and nothing else covers the title, then Show opens the window and adds a close callback to the
 * scene manager's layer list. Playing, directly or after a successful video, hides the window and
 * moves the game to MINIGAME; declining goes back to TITLE. Update also copies the shared random
 * engine during RESULT, and ReturnToTitle restores that copy, so the offer does not change the
 * draws the next level is made from.
 */
#include "game/minigame/MiniGameCheckManager.h"

#include "engine/core/Random.h"
#include "engine/scene/Texted.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioManager.h"
#include "game/debug/DebugManager.h"
#include "game/flow/AdManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TitleScene.h"
#include "game/minigame/MiniGameSchedule.h"
#include "game/minigame/MiniGameScene.h"
#include "game/rewards/DailyBonus.h"
#include "game/rewards/LoginBonus.h"
#include "game/stage/MainScene.h"

namespace game {

namespace {

void SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
    if (eng::GameObject* g = go.Get()) g->SetActive(active);
}
void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
}
// Words for the offered type: "WINDOW_CLEANING" reads "Window Cleaning".
std::string Readable(const char* name) {
    std::string out;
    bool start = true;
    for (const char* c = name; *c; ++c) {
        if (*c == '_') {
            out += ' ';
            start = true;
            continue;
        }
        // The shift to lower case is right for A to Z only, so type names must be made of capitals
        // and underscores.
        out += start ? *c : static_cast<char>(*c - 'A' + 'a');
        start = false;
    }
    return out;
}

}  // namespace

void MiniGameCheckManager::Awake() { Hide(); }

void MiniGameCheckManager::Show() {
    SetActive(rootObj, true);
    Init();
    // The flag keeps a second Show from adding the callback twice, and it stays false when there
    // is no scene manager, so PopLayer then has nothing to remove.
    if (SceneManager* sm = SceneManager::Instance(); sm && !layerPushed_) {
        sm->AddNowLayerCloseCallBack(SceneManager::LayerClose(this, &MiniGameCheckManager::CloseLayer));
        layerPushed_ = true;
    }
    // No-thanks comes a moment later, so the offer is seen before it is turned down.
    const eng::Ref<eng::GameObject> noThanks = noThanksButton;
    // The target ties the delayed call to this object, which lets Hide cancel it; otherwise a
    // window closed early would still have its button switched on.
    eng::Tween::DelayedCall(noThanksDelay, [noThanks] { SetActive(noThanks, true); }).SetTarget(gameObject());
}

void MiniGameCheckManager::Init() {
    SetActive(noThanksButton, false);
    if (CommonUIManager* common = CommonUIManager::Instance()) common->SetActivePoint(false);
    const int type = MiniGameScene::SelectedType();
    // A type without a picture of its own leaves the sprite as it was.
    if (eng::Sprite* picture = screenSpriteRenderer.Get(); picture && type < static_cast<int>(screenSprites.size()))
        picture->SetSprite(screenSprites[type]);
    if (auto* t = dynamic_cast<eng::Texted*>(typeText.Get())) t->SetText(Readable(MiniGameScene::TypeName(type)));
}

void MiniGameCheckManager::Hide() {
    eng::Tween::Kill(gameObject());
    SetActive(rootObj, false);
    PopLayer();
}

void MiniGameCheckManager::PopLayer() {
    if (!layerPushed_) return;
    layerPushed_ = false;
    SceneManager* sm = SceneManager::Instance();
    if (!sm) return;
    // Entries are compared by object and method, so an equal one built here finds the one Show
    // added.
    const SceneManager::LayerClose mine(this, &MiniGameCheckManager::CloseLayer);
    auto& list = sm->mLayerCloseList;
    // The search runs from the newest entry back and removes one match, leaving layers opened
    // above this one in place. The iterator steps back before it is read because end() points at
    // no entry.
    for (auto it = list.end(); it != list.begin();) {
        --it;
        if (*it == mine) {
            list.erase(it);
            break;
        }
    }
}

// The back key turns the offer down.
void MiniGameCheckManager::CloseLayer(SceneManager::LayerCloseType type) {
    // Other ways of closing the layer are ignored here.
    if (type == SceneManager::BACK_KEY) ClickNoThanksButton();
}

void MiniGameCheckManager::ClickPlayButton() {
    PlayButtonSound();
    // Takes the same path as a video watched to its end, without showing one.
    CompleteRewardedVideo(true);
}

void MiniGameCheckManager::ClickRewardButton() {
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    PlayButtonSound();
    // The callback may come after this object is destroyed; the Ref then reads as null and nothing
    // happens.
    const eng::Ref<MiniGameCheckManager> self = this;
    ads->ShowRewardedVideo(AdManager::FIRST_PERSON_VIEW, [self](bool success) {
        if (MiniGameCheckManager* m = self.Get()) m->CompleteRewardedVideo(success);
    });
}

void MiniGameCheckManager::CompleteRewardedVideo(bool _success) {
    // After a failed video the offer stays open, and the player can choose again.
    if (!_success) return;
    Hide();
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::MINIGAME);
}

void MiniGameCheckManager::ClickNoThanksButton() {
    PlayButtonSound();
    Hide();
    MiniGameSchedule::Decline();
    ReturnToTitle();
    if (CommonUIManager* common = CommonUIManager::Instance()) {
        common->SetActivePoint(true);
        // Recording with the interface off takes the points away again.
        if (DebugManager::IsRecordVideo() && !DebugManager::IsShowUI()) common->SetActivePoint(false);
    }
}

void MiniGameCheckManager::ReturnToTitle() {
    // The engine goes back before TITLE is set, as the title prepares the next level from these
    // draws. Clearing the flag afterwards keeps a second call from rewinding them again.
    if (stageDrawsKept_) eng::Random::Engine() = stageDraws_;
    stageDrawsKept_ = false;
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::TITLE);
}

// A missing game manager, main scene or scene manager counts as not clear, so no offer opens while
// the game is still being set up. A missing login bonus, profile or common interface simply blocks
// nothing.
bool MiniGameCheckManager::TitleIsClear() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->CurrentState() != GameManager::TITLE) return false;
    MainScene* main = MainScene::Instance();
    if (!main || !main->titleObj || !main->titleObj->activeInHierarchy()) return false;
    // The title's own windows: the daily gift, the login bonus, the profile.
    if (main->dailyBonus && main->dailyBonus->GetShowFlg()) return false;
    if (LoginBonus* login = eng::FindObjectOfType<LoginBonus>(); login && login->IsShow()) return false;
    if (TitleScene* title = eng::FindObjectOfType<TitleScene>(); title && title->IsProfileOpen()) return false;
    SceneManager* sm = SceneManager::Instance();
    // The content scene's own layer is always there; anything above it is a
    // window or dialog in front of the title.
    if (!sm || sm->GetFadeFlg() || sm->mLayerCloseList.size() > 1) return false;
    CommonUIManager* common = CommonUIManager::Instance();
    return !(common && common->IsOpenOptionDialog());
}

void MiniGameCheckManager::Update() {
    if (GameManager* gm = GameManager::Instance()) {
        // The copy is renewed on each frame of RESULT, so the last one before the title counts. It
        // survives TITLE and MINIGAME, the states an offer passes through, and any other state
        // drops it, so that an old copy cannot rewind a later stage.
        switch (gm->CurrentState()) {
            case GameManager::RESULT:
                // The draws as they stand before the title prepares the next level.
                stageDraws_ = eng::Random::Engine();
                stageDrawsKept_ = true;
                break;
            case GameManager::TITLE:
            case GameManager::MINIGAME: break;
            default: stageDrawsKept_ = false; break;
        }
    }
    if (!IsShow()) {
        // The schedule is asked first, which spares the object searches in TitleIsClear on frames
        // with no offer due.
        if (MiniGameSchedule::IsOfferDue() && TitleIsClear()) Show();
        return;
    }
    // The title went (a press that was on its way): the offer comes back with it.
    if (GameManager* gm = GameManager::Instance(); gm && gm->CurrentState() != GameManager::TITLE) {
        Hide();
        return;
    }
    if (eng::Transform* glow = afterglow.Get())
        glow->SetLocalEulerAngles(glow->LocalEulerAngles() + eng::Vector3(0, 0, afterglowSpeed * eng::Time::DeltaTime()));
    // Checked each frame because a video can become available, or stop being so, while the window
    // is open. ClickRewardButton makes the same test before it acts.
    SetActive(rewardFade, !(AdManager::Instance() && AdManager::Instance()->IsRewardedVideoAvailable()));
}

}  // namespace game
