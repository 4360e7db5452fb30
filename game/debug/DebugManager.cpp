/*
 * Keeps the debug flag in process memory and the recording settings in the preferences store,
 * saving after each write there.
 */
#include "game/debug/DebugManager.h"

#include "engine/prefs/SettingsStore.h"

namespace game {

namespace {
// Off until SetDebug is called.
bool gDebug = false;
}

bool DebugManager::IsDebug() { return gDebug; }
void DebugManager::SetDebug(bool debug) { gDebug = debug; }

// Only a stored 1 reads as on; a 2 would read as off, here and in IsShowUI.
bool DebugManager::IsRecordVideo() { return eng::Prefs::GetInt("PREF_IS_RECORD_VIDEO", 0) == 1; }
bool DebugManager::IsShowUI() { return eng::Prefs::GetInt("PREF_IS_SHOW_UI", 1) == 1; }

void DebugManager::SetRecordVideo(bool on) {
    eng::Prefs::SetInt("PREF_IS_RECORD_VIDEO", on ? 1 : 0);
    eng::Prefs::Save();
}

void DebugManager::SetShowUI(bool on) {
    eng::Prefs::SetInt("PREF_IS_SHOW_UI", on ? 1 : 0);
    eng::Prefs::Save();
}

void DebugManager::SetRecordStage(int stageNo) {
    eng::Prefs::SetInt("PREF_DEBUG_OBJECT_NO", stageNo);
    eng::Prefs::Save();
}

}  // namespace game
