/*
 * Delivers a named message to the receivers on one object, and gives a ready receiver that keeps
 * callbacks by name. Both work from a list taken before the first call, since handlers may change
 * what is being walked.
 */
#include "engine/scene/Messages.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

int SendMessage(GameObject* target, std::string_view name) {
    if (!target) return 0;
    if (!target->activeInHierarchy()) return 0;
    // Receivers may add or remove components while handling; walk a snapshot.
    std::vector<ObjectId> ids;
    for (const auto& c : target->Components())
        if (dynamic_cast<MessageReceiver*>(c.get())) ids.push_back(c->GetInstanceId());
    int handled = 0;
    for (ObjectId id : ids) {
        auto* c = static_cast<Component*>(ObjectDB::Get(id));
        // An earlier handler may have destroyed this component, which makes its id read as null,
        // or switched it off.
        if (!c || !c->enabled()) continue;
        if (auto* r = dynamic_cast<MessageReceiver*>(c); r && r->OnMessage(name)) ++handled;
    }
    if (handled == 0) Log::Warning("message \"" + std::string(name) + "\" to " + target->name() + " has no receiver");
    return handled;
}

void MessageHandlers::On(std::string name, std::function<void()> handler) {
    // An empty function is dropped here, because calling one in OnMessage would throw.
    if (handler) handlers_.emplace_back(std::move(name), std::move(handler));
}

void MessageHandlers::Remove(std::string_view name) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h.first == name; }),
                    handlers_.end());
}

bool MessageHandlers::OnMessage(std::string_view name) {
    // A handler may remove handlers; run copies of the matching ones.
    std::vector<std::function<void()>> run;
    for (const auto& h : handlers_)
        if (h.first == name) run.push_back(h.second);
    // A handler removed by an earlier one still runs this time.
    for (auto& fn : run) fn();
    return !run.empty();
}

}  // namespace eng
