/*
 * Starts, stops and counts the coin burst. Play drops a flight still under way, so two never move
 * the same coinList, and Hide stops it before resetting the coins.
 */
#include "game/rewards/GiftCoinAnimation.h"

#include "game/util/CoinFlight.h"

namespace game {

void GiftCoinAnimation::Play(int _coinNum, eng::GameObject* _moveAnchor) {
    coinNum = _coinNum;
    coinMoveAnchor = _moveAnchor;
    StopAllCoroutines();
    StartCoroutine(FlyCoins(coinList, coinListAnchor, coinMoveAnchor, coinNum));
}

void GiftCoinAnimation::Hide() {
    StopAllCoroutines();
    ResetCoins(coinList);
}

int GiftCoinAnimation::ShownCount() const {
    int n = 0;
    for (const auto& coin : coinList)
        if (coin && coin->activeSelf()) n++;
    return n;
}

}  // namespace game
