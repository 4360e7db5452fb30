// Named messages between objects: "send ButtonClick to that object". A
// component that wants them implements MessageReceiver and answers the names it
// knows; SendMessage offers the name to every enabled receiver on the target.
// MessageHandlers is a ready receiver that maps names to callbacks.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class GameObject;

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // True when this receiver handled the message.
    virtual bool OnMessage(std::string_view name) = 0;
};

// Offers `name` to every enabled receiver on `target` (which must be active),
// in component order; answers how many handled it. A message nobody handles is
// logged, since it usually means a miswired button.
int SendMessage(GameObject* target, std::string_view name);

class MessageHandlers : public Component, public MessageReceiver {
public:
    // Adds a callback for `name`; several may share a name and run in order.
    void On(std::string name, std::function<void()> handler);
    void Remove(std::string_view name);
    bool OnMessage(std::string_view name) override;

private:
    std::vector<std::pair<std::string, std::function<void()>>> handlers_;
};

}  // namespace eng
