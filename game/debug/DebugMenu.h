// The debug menu of a --debug run, opened by the small DEBUG button on the title:
//   the A/B test variant (the next one, named in a dialog),
//   delete all data (then a dialog, then the game quits),
//   enter the level (the number pad),
//   the video-recording switches: recording, the interface while recording, and
//   the stage a recording plays.
// With recording on and the interface off the title hides its controls, the DEBUG
// button with them; F9 and F10 switch recording and the interface from the
// keyboard, and Space starts the level.
#pragma once

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/ui/SimpleDialogBase.h"

namespace game {

class DebugMenu : public SimpleDialogBase {
public:
    static DebugMenu* Instance();

    // The DEBUG button; shown only in a debug run.
    eng::Ref<eng::GameObject> openButton;
    eng::Ref<eng::Label> abTestLabel;
    eng::Ref<eng::Label> recordLabel;
    eng::Ref<eng::Label> interfaceLabel;
    eng::Ref<eng::Label> stageLabel;

    void ClickOpen();
    void ClickABTest();
    void ClickDeleteData();
    void ClickLevel();
    void ClickRecordVideo();
    void ClickShowUI();
    void ClickRecordStage();
    void ClickClose();
    // The labels from the store.
    void Refresh();

protected:
    void Awake() override;
    void Update() override;

private:
    // The switches take effect on a fresh title.
    static void BackToTitle();
    // Closes the menu, then does `next` once it has closed (and left the layer
    // stack): what opens a window of its own waits for that.
    void CloseThen(std::function<void()> next);
    std::function<void()> afterClose_;
};

}  // namespace game
