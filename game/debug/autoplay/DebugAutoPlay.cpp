/*
 * Walks once through the debug menu by taps and reports what it found. InFront starts the walk on
 * a quiet title after at least one level has been played, then keeps hold of the screen until
 * Done, which is final. Play is a state machine: each call looks at the menu, the dialog and the
 * number pad, moves on through Next when the expected one stands, and otherwise taps and looks
 * again later. The way leads through the A/B test and its dialog, back into the menu, and on to
 * entering a level.
 */
#include "game/debug/autoplay/DebugAutoPlay.h"

#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TextMesh.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/DebugLevelInput.h"
#include "game/debug/DebugManager.h"
#include "game/debug/DebugMenu.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/Veltrano.h"
#include "game/save/GameSaveData.h"
#include "game/ui/DM.h"

namespace game {

namespace {

// Longest time one step may take, measured from its Next; repeated taps do not extend it.
constexpr double kStepTimeout = 15;

// Any state but CLOSE counts, so a dialog still opening or closing is open here; Play asks IsOpen
// as well before it taps one.
bool DialogOpen() {
    DM* dm = eng::FindObjectOfType<DM>();
    return dm && dm->mDialogState != DM::CLOSE;
}

// The button under `root` whose caption reads `text`.
const eng::GameObject* ButtonReading(const eng::GameObject* root, const std::string& text) {
    if (!root) return nullptr;
    // Looks exactly two levels down: a child of root is the button, and a child of that carries
    // the caption. Parts without a label give a null cast and are passed over; the first exact
    // match wins.
    for (eng::Transform* child : root->transform()->Children()) {
        for (eng::Transform* part : child->Children()) {
            auto* t = dynamic_cast<eng::Texted*>(part->gameObject()->GetComponent<eng::Label>());
            if (t && t->GetText() == text) return child->gameObject();
        }
    }
    return nullptr;
}

// The menu row a caption belongs to.
const eng::GameObject* RowOf(const eng::Ref<eng::Label>& caption) {
    const eng::Label* l = caption.Get();
    return l && l->transform()->Parent() ? l->transform()->Parent()->gameObject() : nullptr;
}

// Folds the type just as the menu's label does, so the number reported here agrees with the one
// shown there.
int Variant() {
    const Veltrano* v = eng::FindObjectOfType<Veltrano>();
    const int t = v ? v->GetTestType() : 0;
    return t >= 1 && t <= 4 ? t : 0;
}

}  // namespace

// Starts the step's timeout and delays its first look. Retries within a step move waitUntil_
// alone, so the timeout keeps running.
void DebugAutoPlay::Next(Step step, double wait) {
    step_ = step;
    stepStart_ = AutoPlayer::Now();
    waitUntil_ = stepStart_ + wait;
}

void DebugAutoPlay::Fail(AutoPlayer& player, const std::string& why) {
    step_ = Step::Done;
    player.Fail("debug: " + why);
}

bool DebugAutoPlay::InFront(AutoPlayer& player) {
    if (step_ == Step::Done) return false;
    // Once begun, the walk keeps the screen whatever the title does, since its own dialogs and
    // windows would fail the checks below.
    if (step_ != Step::Idle) return true;
    if (!DebugManager::IsDebug() || player.LevelsPlayed() < 1) return false;
    GameManager* gm = GameManager::Instance();
    DebugMenu* menu = DebugMenu::Instance();
    SceneManager* sm = SceneManager::Instance();
    if (!gm || gm->CurrentState() != GameManager::TITLE || !menu || !menu->openButton) return false;
    if (!menu->openButton->activeInHierarchy() || DialogOpen() || (sm && sm->GetFadeFlg())) return false;
    Next(Step::OpenMenu, 0.3);
    return true;
}

void DebugAutoPlay::Play(AutoPlayer& player) {
    // Nothing happens while the last tap is still being made, so two taps cannot overlap.
    if (AutoPlayer::Now() < waitUntil_ || player.Touching()) return;
    if (AutoPlayer::Now() - stepStart_ > kStepTimeout) return Fail(player, "a step did not happen");
    DebugMenu* menu = DebugMenu::Instance();
    DebugLevelInput* pad = DebugLevelInput::Instance();
    DM* dm = eng::FindObjectOfType<DM>();
    if (!menu || !pad || !dm) return Fail(player, "the debug tools are not in this build");
    const double retry = 0.6;
    switch (step_) {
        case Step::Idle:
        case Step::Done: return;
        case Step::OpenMenu:
        case Step::OpenAgain:
            if (menu->IsBtnActive()) {
                // Both opening steps share this code; the step itself tells whether the A/B test
                // or the level comes next.
                Next(step_ == Step::OpenMenu ? Step::ABTest : Step::Level, 0.2);
            } else {
                player.Tap(menu->openButton.Get());
                waitUntil_ = AutoPlayer::Now() + retry;
            }
            return;
        case Step::ABTest:
            // The dialog is looked for first: once it stands, the menu's row must not be tapped
            // again. Its text is copied now because it is reported only after the dialog has
            // closed.
            if (DialogOpen() && dm->IsOpen()) {
                const auto* text = dynamic_cast<const eng::Texted*>(dm->mDialogText.Get());
                dialogText_ = text ? text->GetText() : "";
                Next(Step::ABDialog, 0.3);
            } else if (menu->IsBtnActive()) {
                player.Tap(RowOf(menu->abTestLabel));
                waitUntil_ = AutoPlayer::Now() + retry;
            }
            return;
        case Step::ABDialog:
            if (!DialogOpen()) {
                std::string line = "debug: A/B test variant ";
                line += std::to_string(Variant());
                line += ", its dialog read \"";
                line += dialogText_;
                line += "\"";
                player.Say(line);
                Next(Step::OpenAgain, 0.3);
            } else if (dm->IsOpen() && dm->mDialog) {
                player.Tap(dm->mDialog->gameObject());
                waitUntil_ = AutoPlayer::Now() + retry;
            }
            return;
        case Step::Level:
            if (pad->IsBtnActive()) {
                // Types the highest level already saved, so the number entered is one the game has
                // reached.
                digits_ = std::to_string(GameSaveData::GetHighLevel());
                typed_ = 0;
                Next(Step::Digits, 0.2);
            } else if (menu->IsBtnActive()) {
                player.Tap(ButtonReading(menu->GetDialog(), "Enter the level"));
                waitUntil_ = AutoPlayer::Now() + retry;
            }
            return;
        case Step::Digits:
            // For "12" the pad must read "", then "1", then "12". Each digit is tapped once and
            // typed_ moves on at once, so a pad that lags or shows something else ends the walk; a
            // second tap could enter the digit twice. Testing the full number first keeps
            // digits_[typed_] within range.
            if (pad->Typed() == digits_) {
                Next(Step::Confirm, 0.2);
            } else if (pad->Typed() == digits_.substr(0, typed_)) {
                player.Tap(ButtonReading(pad->GetDialog(), std::string(1, digits_[typed_])));
                typed_++;
                waitUntil_ = AutoPlayer::Now() + 0.4;
            } else {
                return Fail(player, "the number pad shows " + pad->Typed() + " for " + digits_);
            }
            return;
        case Step::Confirm:
            if (!pad->IsOpen()) {
                // The saved level is read back after the pad has closed, so the line shows what
                // was typed beside what was stored.
                player.Say("debug: entered level " + digits_ + " on the number pad, saved level " +
                           std::to_string(GameSaveData::GetHighLevel()));
                Next(Step::Done, 0);
            } else if (pad->IsBtnActive()) {
                player.Tap(ButtonReading(pad->GetDialog(), "OK"));
                waitUntil_ = AutoPlayer::Now() + retry;
            }
            return;
    }
}

}  // namespace game
