/*
 * Counts each clear request for the life of the process and logs it, without calling any system
 * service.
 */
#include "engine/platform/LocalNotifications.h"

#include "engine/core/Log.h"

namespace eng {

namespace {
int gClears = 0;
}

void LocalNotifications::ClearAll() {
    gClears++;
    Log::Info("notifications: cleared all scheduled and shown notifications");
}

int LocalNotifications::ClearCount() { return gClears; }

}  // namespace eng
