// One gift of the daily bonus window: coins, a background or a crusher, with
// the tick that shows once it has been collected.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class DailyItem : public eng::Behaviour {
public:
    enum DAILY_ITEM : int { COIN = 0, BG = 1, WASHER = 2 };

    DAILY_ITEM dailyItem = COIN;
    // Coins for COIN; for BG and WASHER the gift's place among the daily
    // backgrounds or crushers (see BGNo and WasherNo).
    int num = 0;
    eng::Ref<eng::GameObject> checkObj;

    // Catalogue numbers of the daily backgrounds (5 to 9) and crushers (13 to
    // 16) by their place; any other place answers 0.
    static int BGNo(int num);
    static int WasherNo(int num);

    void Check(bool _enable);
    // The tick pops in and the gift gives a little jolt.
    void CheckAnimation();
};

}  // namespace game
