// The title overlay of the main stage: the play button, a tap anywhere else
// ("TAP TO START"), and on a first run the profile prompt. Play starts at once:
// the greeting passes through START and the stage's own play into MAIN, so the
// player taps once, not once for the greeting and again for the stage.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/SingletonCustom.h"
#include "game/flow/ProfileScript.h"

namespace game {

class TitleScene : public SingletonCustom<TitleScene> {
public:
    static inline const char* PREF_OPEN_PROFILE = "PREF_OPEN_PROFILE";

    eng::Ref<eng::GameObject> rootObj;
    // The profile panel; its parent object is the panel's root.
    eng::Ref<ProfileScript> profileObj;
    eng::Ref<eng::Component> debugABtestInfoText;
    // The greeting's controls, left out of clean footage (recording with the
    // interface off); a tap anywhere still starts the level.
    std::vector<eng::Ref<eng::GameObject>> hideRecordObj;

    void Show();
    void Hide();
    bool HasBeenShown() const { return shown_; }
    // True once the title is on screen, no fade runs and touches are not held:
    // the first frame a player's tap on PLAY would be taken.
    static bool AcceptsTap();
    void ClickPlayButton();
    // A tap on the greeting that is on no control: play, unless the profile
    // prompt is up.
    void ClickTapToStart();
    void ClickProfileOKButton();
    // The title's profile control opens the panel at any time, and its close
    // control (or OK, once a name is given) closes it again.
    void ClickProfileButton();
    void ClickProfileCloseButton();
    bool IsProfileOpen() const { return IsProfileShown(); }
    // Debug-only (the debug menu of a --debug run): the next A/B test variant,
    // named in a dialog; and every stored value deleted, a dialog, then the game
    // quits.
    void ClickDebugABTestButton();
    void ClickDebugDeleteDataButton();

protected:
    void Awake() override;

private:
    void SetProfileRootActive(bool active);
    bool IsProfileShown() const;
    void StartPlay();
    static void GiveRandomCountry();
    bool shown_ = false;
    // The panel was opened by the profile control, not by the first-run prompt.
    bool profileFromControl_ = false;
};

}  // namespace game
