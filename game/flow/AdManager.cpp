/*
 * Clears the device's notifications on request and counts every system language except "ja" as
 * English.
 */
#include "game/flow/AdManager.h"

#include "engine/platform/Device.h"

namespace game {

void AdManager::SettingLocalPush() { LocalPushNotification::AllClear(); }

bool AdManager::IsEnglishLanguage() const { return eng::Device::SystemLanguage() != "ja"; }

void LocalPushNotification::AllClear() { eng::Device::ClearNotifications(); }

}  // namespace game
