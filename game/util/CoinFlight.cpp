/*
 * Runs the coin animation as a coroutine between two resets. The tweens run by themselves while
 * the coroutine only waits, so each wait has to be at least as long as the tween it covers. Coins
 * and target are looked up again after a wait, and one that has gone is skipped without changing
 * the timing.
 */
#include "game/util/CoinFlight.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

void ResetCoins(const std::vector<eng::Ref<eng::GameObject>>& coins) {
    for (const auto& coin : coins) {
        eng::GameObject* c = coin.Get();
        if (!c) continue;
        // Killed first, or a tween still running could carry the coin away from the origin again.
        eng::Tween::Kill(c);
        c->SetActive(false);
        c->transform()->SetLocalPosition({0, 0, 0});
    }
}

// The lists are taken by value because the coroutine lives on across its waits, when a caller's
// vectors may be gone.
eng::Task FlyCoins(std::vector<eng::Ref<eng::GameObject>> coins, std::vector<eng::Ref<eng::GameObject>> spots,
                   eng::Ref<eng::GameObject> target, int count) {
    ResetCoins(coins);
    co_await eng::Wait(0.2f);
    // With 5 coins, a count of 8 gives 5 and a count of -1 gives 0.
    const int n = std::clamp(count, 0, static_cast<int>(coins.size()));
    for (int i = 0; i < n; ++i) {
        eng::GameObject* c = coins[i].Get();
        if (!c) continue;
        c->SetActive(true);
        // A coin without a spot is still shown; it waits at its origin and joins the flight.
        if (i < static_cast<int>(spots.size()) && spots[i]) {
            const eng::Vector3 to = spots[i]->transform()->LocalPosition();
            const eng::Vector3 p = c->transform()->LocalPosition();
            eng::Tween::LocalMove(c->transform(), {to.x, to.y, p.z}, 0.2f).SetEase(eng::Ease::InOutQuad);
        }
    }
    co_await eng::Wait(1.0f);
    if (eng::GameObject* anchor = target.Get()) {
        // A little nearer the camera than the counter, so they land on top of it.
        eng::Vector3 to = anchor->transform()->Position();
        to.z -= 0.1f;
        for (int i = 0; i < n; ++i)
            if (eng::GameObject* c = coins[i].Get()) eng::Tween::Move(c->transform(), to, 0.4f).SetEase(eng::Ease::InOutQuad);
    }
    // As long as the flight, because the reset kills the tweens and hides the coins.
    co_await eng::Wait(0.4f);
    ResetCoins(coins);
}

}  // namespace game
