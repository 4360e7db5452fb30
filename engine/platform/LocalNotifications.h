// The app's local notifications. A desktop has no notification service of the
// app's own: clearing is a log line there, so a tester can see it happened.
#pragma once

namespace eng {

class LocalNotifications {
public:
    // Cancels every scheduled notification and removes every shown one.
    static void ClearAll();
    // How many times ClearAll ran in this process.
    static int ClearCount();
};

}  // namespace eng
