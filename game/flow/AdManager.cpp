#include "game/flow/AdManager.h"

#include "engine/platform/LocalNotifications.h"

namespace game {

void AdManager::SettingLocalPush() { LocalPushNotification::AllClear(); }

void LocalPushNotification::AllClear() { eng::LocalNotifications::ClearAll(); }

}  // namespace game
