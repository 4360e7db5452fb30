/*
 * Sets a random name and flag in the title's profile panel, once, through taps and typed keys.
 * Play is a chain of steps: each first checks that the last press has taken effect, returns if it
 * has not, and otherwise makes the next press and moves on. A shared wait time spaces the calls.
 * When the panel has closed, the saved values are printed and the last step keeps the screen from
 * coming to the front again.
 */
#include "game/debug/autoplay/ProfileAutoPlay.h"

#include <string>

#include "engine/input/InputScript.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/debug/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/flow/ProfileScript.h"
#include "game/flow/TitleScene.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"

namespace game {

namespace {

// Gives null for a control that is missing or hidden, so a result can be pressed by a player now.
eng::GameObject* Child(eng::Transform* root, const char* path) {
    eng::Transform* t = root ? root->Find(path) : nullptr;
    return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}

// The panel is the parent of the profile script's object, and its controls are looked up by name
// from there.
eng::Transform* PanelOf(TitleScene* title) {
    ProfileScript* profile = title ? title->profileObj.Get() : nullptr;
    return profile ? profile->transform()->Parent() : nullptr;
}

}  // namespace

bool ProfileAutoPlay::InFront(AutoPlayer&) {
    TitleScene* title = eng::FindObjectOfType<TitleScene>();
    if (!title || step_ == Step::Done) return false;
    if (title->IsProfileOpen()) return true;
    // It also holds after OK has closed the panel, so that Play is called once more to report.
    if (step_ != Step::Open) return true;  // the panel is on its way
    GameManager* gm = GameManager::Instance();
    MainScene* main = MainScene::Instance();
    if (!gm || !main || gm->CurrentState() != GameManager::TITLE || !main->titleObj) return false;
    return Child(main->titleObj->transform(), "ProfileButton") != nullptr;
}

void ProfileAutoPlay::Play(AutoPlayer& player) {
    const double now = AutoPlayer::Now();
    if (now < waitUntil_) return;
    // A call that finds its step not ready uses up the half second too, so the conditions are
    // polled about twice a second.
    waitUntil_ = now + 0.5;
    TitleScene* title = eng::FindObjectOfType<TitleScene>();
    // The title is not checked here: Play counts on InFront having just found it.
    ProfileScript* profile = title->profileObj.Get();
    eng::Transform* panel = PanelOf(title);
    switch (step_) {
        case Step::Open: {
            static const char* kNames[] = {"Robo", "Ace", "Mika", "Ken", "Lulu", "Taro"};
            name_ = kNames[std::uniform_int_distribution<int>(0, 5)(player.Rng())];
            // The range includes both ends, so the last index is size - 1, and there must be at
            // least one flag button.
            flag_ = std::uniform_int_distribution<int>(0, static_cast<int>(profile->nationalFlagButton.size()) - 1)(
                player.Rng());
            player.Tap(Child(MainScene::Instance()->titleObj->transform(), "ProfileButton"));
            step_ = Step::Name;
            break;
        }
        case Step::Name:
            if (!title->IsProfileOpen()) return;
            player.Tap(Child(panel, "NameField"));
            step_ = Step::Typing;
            break;
        case Step::Typing:
            if (!profile->IsEditing()) return;
            // The keyboard holds the saved name: rub it out, one key a frame.
            if (!profile->keyboard->text().empty()) {
                eng::InputScript::TapKey(eng::KeyCode::Backspace);
                // Shortens the half-second pause, so ten letters take about half a second to clear
                // instead of five.
                waitUntil_ = now + 0.05;
                return;
            }
            // Reached only with an empty keyboard, so the new name does not join on to the old
            // one.
            eng::InputScript::TypeText(name_);
            eng::InputScript::TapKey(eng::KeyCode::Return);
            step_ = Step::Flag;
            break;
        case Step::Flag:
            // The flag button waits until the edit has ended and the keyboard is gone.
            if (profile->IsEditing() || profile->keyboard) return;
            player.Tap(Child(panel, "NationalFlagButton"));
            step_ = Step::Grid;
            break;
        case Step::Grid:
            if (!profile->selectNationalFlagDialog || !profile->selectNationalFlagDialog->activeInHierarchy()) return;
            player.Tap(profile->nationalFlagButton[flag_].Get());
            step_ = Step::Close;
            break;
        case Step::Close:
            if (profile->selectNationalFlagDialog->activeInHierarchy()) return;
            // The first pass finds the panel open and taps OK without changing step, and a later
            // one finds it closed and reports. A tap that did not close it is repeated.
            if (!title->IsProfileOpen()) {
                // The values come from the save data, not from the choices made here, so the line
                // shows what was really stored.
                player.Say("profile: name " + GameSaveData::GetPlayerName() + " flag " +
                           std::to_string(GameSaveData::GetPlayerCountry()));
                step_ = Step::Done;
                return;
            }
            player.Tap(Child(panel, "OKButton"));
            break;
        case Step::Done: break;
    }
}

}  // namespace game
