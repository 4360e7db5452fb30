// One item of goods the shop sells (a bottle of car shampoo in one of four
// kinds). Items are made from a template when the character takes one from a
// stock or a customer from a shelf, and destroyed when they are used up.
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class MetaGoods : public eng::Behaviour {
public:
    static constexpr int GOODS_KIND_NUM = 4;
    // Which of the four goods it is, 0 to 3.
    int goodsNo = 0;
};

}  // namespace game
