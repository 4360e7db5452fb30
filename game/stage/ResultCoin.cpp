#include "game/stage/ResultCoin.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

void ResultCoin::Show(bool _perfect) {
    const int all = static_cast<int>(coinList.size());
    coinNum = _perfect ? all : all / 2;
    StopAllCoroutines();
    StartCoroutine(Flight());
}

void ResultCoin::Hide() {
    for (auto& coin : coinList) {
        eng::GameObject* c = coin.Get();
        if (!c) continue;
        eng::Tween::Kill(c);
        c->SetActive(false);
        c->transform()->SetLocalPosition({0, 0, 0});
    }
}

int ResultCoin::ShownCount() const {
    int n = 0;
    for (const auto& coin : coinList)
        if (coin && coin->activeSelf()) n++;
    return n;
}

eng::Task ResultCoin::Flight() {
    Hide();
    co_await eng::Wait(0.2f);
    const int n = std::min(coinNum, static_cast<int>(coinList.size()));
    for (int i = 0; i < n; ++i) {
        eng::GameObject* c = coinList[i].Get();
        if (!c) continue;
        c->SetActive(true);
        if (i < static_cast<int>(coinListAnchor.size()) && coinListAnchor[i]) {
            const eng::Vector3 to = coinListAnchor[i]->transform()->LocalPosition();
            eng::Vector3 p = c->transform()->LocalPosition();
            eng::Tween::LocalMove(c->transform(), {to.x, to.y, p.z}, 0.2f).SetEase(eng::Ease::InOutQuad);
        }
    }
    co_await eng::Wait(1.0f);
    if (eng::GameObject* anchor = coinAnchor.Get()) {
        // A little nearer the camera than the counter, so they land on top of it.
        eng::Vector3 to = anchor->transform()->Position();
        to.z -= 0.1f;
        for (int i = 0; i < n; ++i)
            if (eng::GameObject* c = coinList[i].Get())
                eng::Tween::Move(c->transform(), to, 0.4f).SetEase(eng::Ease::InOutQuad);
    }
    co_await eng::Wait(0.4f);
    Hide();
}

}  // namespace game
