/*
 * Keeps one list of SDL event listeners for the process and calls them in the order they were
 * added.
 */
#include "engine/internal/app/SdlEvents.h"

#include <utility>
#include <vector>

namespace eng {

namespace {
struct Entry {
    int handle;
    SdlEventListener fn;
};
std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}
int gNextHandle = 1;
}  // namespace

int AddSdlEventListener(SdlEventListener listener) {
    // Handles count up and are not reused, so removing an old one twice does nothing.
    const int h = gNextHandle++;
    Listeners().push_back({h, std::move(listener)});
    return h;
}

void RemoveSdlEventListener(int handle) {
    auto& v = Listeners();
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->handle == handle) {
            v.erase(it);
            return;
        }
    }
}

void DispatchSdlEvent(const SDL_Event& event) {
    // A copy, so that a listener may add or remove listeners.
    const auto snapshot = Listeners();
    // A listener removed during this event may still get it; one added waits for the next.
    for (const auto& e : snapshot) e.fn(event);
}

}  // namespace eng
