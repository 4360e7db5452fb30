// The login bonus: coins for every calendar day since the game was last
// started, 500 a day and at most ten days' worth. It checks itself before the
// first frame and shows its window only when it pays; the very first start
// pays nothing and only stores the date.
//
// A phone clock put back never re-arms it: while today is earlier than the
// stored date, nothing is paid and the later date is kept, so the next real
// day pays once.
//
// Stored: "PREF_BEFORE_PLAY" ("yyyy/MM/dd", the day of the last check). The
// coins and the date are saved in one transaction.
#pragma once

#include "engine/scene/GameObject.h"
#include "game/core/BehaviourExtension.h"
#include "game/util/DateTime.h"

namespace game {

class LoginBonus : public BehaviourExtension {
public:
    static inline const char* PREF_BEFORE_PLAY = "PREF_BEFORE_PLAY";
    static inline const char* FORMAT = "yyyy/MM/dd";
    static inline const char* DEFAULT_DAY = "2000/01/01";
    static constexpr int MAX_DAYS = 10;

    bool debugFlg = false;
    // Days added to the phone's clock (the login_bonus_add_days setting).
    int debugAddDay = 0;
    int bonusPoint = 500;
    // Scene data: the window, the label of the coins paid, the turning rays.
    eng::Ref<eng::GameObject> obj;
    eng::Ref<eng::Component> bonusText;
    eng::Ref<eng::GameObject> lineworkEffect;

    // What the last check paid, and for how many days.
    int paidDays = 0;
    int paidCoins = 0;

    // Coins for `days` days since the last start: 0 to ten days' worth.
    static int CoinsFor(int days, int bonusPoint);

    void Init();
    void ClickClose();
    // Pretends the game was last started yesterday, then checks again.
    void DebugOpen();
    bool IsShow() const { return obj && obj->activeSelf(); }

protected:
    void Start() override { Init(); }
    void Update() override;

private:
    bool pretendYesterday_ = false;
};

}  // namespace game
