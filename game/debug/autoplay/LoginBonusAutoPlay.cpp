/*
 * Reports the login bonus once when its window is first seen, then taps OK after 2.2 seconds and
 * again every 0.6 seconds while the window stays. InFront forgets the first sighting once the
 * window is gone, so the next showing is reported and timed afresh.
 */
#include "game/debug/autoplay/LoginBonusAutoPlay.h"

#include <string>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/debug/AutoPlayer.h"
#include "game/rewards/LoginBonus.h"

namespace game {

bool LoginBonusAutoPlay::InFront(AutoPlayer&) {
    LoginBonus* login = eng::FindObjectOfType<LoginBonus>();
    const bool shown = login && login->IsShow();
    if (!shown) seenAt_ = -1;
    return shown;
}

void LoginBonusAutoPlay::Play(AutoPlayer& player) {
    LoginBonus* login = eng::FindObjectOfType<LoginBonus>();
    const double now = AutoPlayer::Now();
    if (seenAt_ < 0) {
        seenAt_ = now;
        player.Say("login: " + std::to_string(login->paidDays) + " day" + (login->paidDays == 1 ? "" : "s") + " +" +
                   std::to_string(login->paidCoins) + " coins  " + AutoPlayer::Held());
    }
    // A player reads the window while the coins count up.
    if (now - seenAt_ < 2.2 || now < waitUntil_) return;
    // A window without its object and one without the button both end in the failure below.
    eng::Transform* ok = login->obj ? login->obj->transform()->Find("Panel/OkButton") : nullptr;
    if (!ok) {
        player.Fail("the login bonus window has no OK button");
        return;
    }
    player.Tap(ok->gameObject());
    waitUntil_ = now + 0.6;
}

}  // namespace game
