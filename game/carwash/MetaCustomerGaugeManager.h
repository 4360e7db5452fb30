// The day's gauge at the top of the shop: "Day " and the day number, and a bar
// of the car-wash customers still to come today, full in the morning and
// empty once the last one has paid.
#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIMask.h"
#include "game/core/SingletonCustom.h"

namespace game {

class MetaCustomerGaugeManager : public SingletonCustom<MetaCustomerGaugeManager> {
public:
    eng::Ref<eng::UIMask> progressBarMask;
    eng::Ref<eng::SlicedSprite> progressBar;
    // Any text components.
    eng::Ref<eng::Component> dayText, dayTextShadow;

    // On entering the shop: an empty gauge and the day's number.
    void Init();
    void UpdateProgressBar();

protected:
    void Update() override;
};

}  // namespace game
