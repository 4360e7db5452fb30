/*
 * Listens for save results and shows a toast when saving starts to fail, at intervals while it
 * keeps failing, and once when it recovers.
 */
#include "game/ui/SaveNotice.h"

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/World.h"
#include "game/ui/ToastManager.h"

namespace game {

void SaveNotice::Awake() {
    const eng::Ref<SaveNotice> self = this;
    // Captures a Ref, not `this`, so the callback checks that the notice still exists.
    eng::Prefs::SetSaveListener([self](bool saved) {
        if (SaveNotice* notice = self.Get()) notice->Tell(saved);
    });
}

void SaveNotice::OnDestroy() { eng::Prefs::SetSaveListener({}); }

void SaveNotice::Tell(bool saved) {
    const double now = eng::World::Current() ? eng::World::Current()->time().unscaledTime : 0;
    const char* text = nullptr;
    // With repeatAfter 60, failures at 0, 30 and 60 seconds are told at 0 and 60.
    if (!saved && (!failing_ || now - toldAt_ >= repeatAfter)) text = FAILED_TEXT;
    if (saved && failing_) text = SAVED_TEXT;
    // Updated only after both tests above have read the previous state.
    failing_ = !saved;
    if (!text) return;
    toldAt_ = now;
    eng::Log::Error(std::string("save: ") + text);
    if (ToastManager* toast = ToastManager::Instance()) toast->ShowToast(text);
}

}  // namespace game
