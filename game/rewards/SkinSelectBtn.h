// One item button of the skin shop: a crusher (the real model in its button
// pose, on the interface layer) or a background (its icon), with the markings
// of how it is obtained. A locked item shows the lock background with its price
// (no price for a boss crusher); a daily-bonus or clear-bonus item shows the
// bonus marking instead; an owned item shows neither.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace game {

class CrusherScript;
class SpriteButtonController;

class SkinSelectBtn : public eng::Behaviour {
public:
    // (button number, catalogue number)
    using BtnCallBack = std::function<void(int, int)>;

    // Scene data
    eng::Ref<eng::Transform> skinCreateAnchor;  // where the item's picture is built
    eng::Ref<SpriteButtonController> frame;     // the touchable button
    eng::Ref<eng::GameObject> lockObjBack;      // lock background
    eng::Ref<eng::GameObject> rewardedVideoBack;  // video marking; always hidden
    eng::Ref<eng::GameObject> dailyBonusBack;     // daily/clear-bonus marking
    eng::Ref<eng::GameObject> lockObj;            // lock sprite
    eng::Ref<eng::GameObject> noUseFade;          // shade; always hidden
    eng::Ref<eng::Component> priceText;           // any text component; its parent is the price badge
    eng::Ref<eng::Component> levelText;           // its parent is a badge that is always hidden
    eng::Ref<eng::GameObject> questionMark;
    std::vector<eng::Ref<eng::GameObject>> maskObjects;  // hidden on background buttons
    std::string backGroundObjTemplate = "BackGroundObj";  // the background picture's template
    eng::Vector3 CHARACTER_SIZE{290, 290, 290};
    eng::Vector3 PREVIEW_ANGLE{0, 180, 0};

    // State
    int btnNo = 0;
    int skinNo = 0;
    bool isUnlock = false;  // owned when built
    eng::Ref<CrusherScript> skinObj;
    eng::Ref<eng::GameObject> backGroundObj;
    int tabNo = 0;

    void SetData(int _no, int _skinNo, BtnCallBack _btnCallBack, bool _unlock, int _tabNo);
    void SetUnlockData(bool _unlock);
    void Unlock();
    bool IsUnlock() const;
    SpriteButtonController* Button() const { return frame.Get(); }
    int GetSelectSkinNo() const;

protected:
    void OnEnable() override;

private:
    // Daily backgrounds and daily or clear-bonus crushers carry the bonus marking
    // instead of the lock.
    bool HasBonusMarking() const;
    bool IsBossCrusher() const;
    void ShowPrice();
};

}  // namespace game
