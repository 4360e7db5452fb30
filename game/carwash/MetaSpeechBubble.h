// The small bubble over a customer's head (the car it waits for, the wash it
// paid for, the register it waits at) or over a shelf's purchase spot (its
// price). It sits in the interface and follows a point of the shop.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class MetaSpeechBubble : public eng::Behaviour {
public:
    enum Type : int { CAR_WASH_WAITING = 0, CAR_WASH_COMPLETE = 1, MONEY = 2, REGISTER = 3, MAX_NUM = 4 };

    eng::Ref<eng::GameObject> rootObj;
    // One icon per Type; an entry may be empty.
    std::vector<eng::Ref<eng::GameObject>> icons;
    // Any text component; may be absent.
    eng::Ref<eng::Component> text;

    void Show(Type _type, const std::string& _text = {});
    void Hide();
    bool IsShow() const;
    // The type last shown (MAX_NUM before the first Show).
    Type ShownType() const { return shown_; }

protected:
    // Out of sight until it is placed over its point.
    void OnEnable() override;

private:
    Type shown_ = MAX_NUM;
};

}  // namespace game
