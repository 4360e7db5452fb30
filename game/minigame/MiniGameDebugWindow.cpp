/*
 * Plays a chosen mini-game type at once: the button handler saves the type as the selection, then
 * puts the game manager into its mini-game state.
 */
#include "game/minigame/MiniGameDebugWindow.h"

#include "engine/core/Log.h"
#include "game/core/AudioManager.h"
#include "game/debug/DebugManager.h"
#include "game/flow/GameManager.h"
#include "game/minigame/MiniGameScene.h"
#include "game/save/GameSaveData.h"

namespace game {

// Hidden before the first frame draws; Start, a frame later, sets up the
// title's button that opens it.
void MiniGameDebugWindow::Awake() { Hide(); }

void MiniGameDebugWindow::Start() {
    Hide();
    if (openButton) openButton->SetActive(DebugManager::IsDebug());
}

void MiniGameDebugWindow::Show() {
    if (obj) obj->SetActive(true);
}

void MiniGameDebugWindow::Hide() {
    if (obj) obj->SetActive(false);
}

void MiniGameDebugWindow::DebugMiniGameButton(int _no) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
    // Valid numbers are 0 to 12; with any other, the saved selection and the game state stay as
    // they are and the window stays open.
    if (_no < 0 || _no >= MiniGameScene::MAX) {
        eng::Log::Error("Over Index");
        return;
    }
    // Saved ahead of the state change, because the mini-game screen takes its type from the saved
    // selection.
    GameSaveData::SetSelectMiniGame(_no);
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::MINIGAME);
    Hide();
    eng::Log::Info("デバッグ_ミニゲーム");
}

}  // namespace game
