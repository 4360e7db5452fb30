/*
 * Picks how many coins fly and runs FlyCoins over them as a coroutine.
 */
#include "game/stage/ResultCoin.h"

#include "game/util/CoinFlight.h"

namespace game {

void ResultCoin::Show(bool _perfect) {
    const int all = static_cast<int>(coinList.size());
    // Seven coins give 7 when perfect and 3 otherwise.
    coinNum = _perfect ? all : all / 2;
    // An unfinished flight would move the same coins as the new one.
    StopAllCoroutines();
    StartCoroutine(Flight());
}

void ResultCoin::Hide() { ResetCoins(coinList); }

int ResultCoin::ShownCount() const {
    int n = 0;
    for (const auto& coin : coinList)
        if (coin && coin->activeSelf()) n++;
    return n;
}

eng::Task ResultCoin::Flight() { return FlyCoins(coinList, coinListAnchor, coinAnchor, coinNum); }

}  // namespace game
