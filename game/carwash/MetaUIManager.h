// What the shop draws in the interface over its 3D stage: the meta-point
// counter and its count-up, the signs over the stations that need the player,
// the bobbing guide arrows, the customers' speech bubbles and the confetti that
// ends a day. Everything that follows a point of the shop is kept over it
// through the shop camera and the interface camera (a StagePin each).
#pragma once

#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"
#include "game/carwash/StagePin.h"
#include "game/core/SingletonCustom.h"

namespace eng {
class Camera;
}

namespace game {

class MetaSpeechBubble;

class MetaUIManager : public SingletonCustom<MetaUIManager> {
public:
    // The two enums order their middle values differently.
    enum SignType : int {
        SIGN_CAR_WASH_BUTTON_0 = 0,
        SIGN_CAR_WASH_BUTTON_1 = 1,
        SIGN_CAR_WASH_BUTTON_2 = 2,
        SIGN_CAR_WASH_REGISTER = 3,
        SIGN_GOODS_REGISTER = 4,
        SIGN_UPGRADE_AREA = 5,
        SIGN_GOODS_SHELF_0 = 6,
        SIGN_GOODS_STOCK_0 = 10,
        SIGN_MAX_NUM = 14,
    };
    enum ArrowType : int {
        ARROW_CAR_WASH_BUTTON_0 = 0,
        ARROW_CAR_WASH_BUTTON_1 = 1,
        ARROW_CAR_WASH_BUTTON_2 = 2,
        ARROW_UPGRADE_AREA = 3,
        ARROW_CAR_WASH_REGISTER = 4,
        ARROW_GOODS_REGISTER = 5,
        ARROW_GOODS_SHELF_0 = 6,
        ARROW_GOODS_STOCK_0 = 10,
        ARROW_MAX_NUM = 14,
    };
    static constexpr const char* SIGN_EXCLAMATION = "icon_exclamation_mark";
    static constexpr const char* SIGN_NO_CAR = "icon_nocar";

    // Scene data. Texts are any text components.
    eng::Ref<eng::Component> pointText;
    eng::Ref<eng::Component> addPointText;
    eng::Ref<eng::Transform> speechBubbleAnchor;
    eng::Ref<MetaSpeechBubble> baseSpeechBubble;
    // The price bubble over each shelf's purchase spot.
    std::vector<eng::Ref<MetaSpeechBubble>> upgradeGoodsShelfSpeechBubbles;
    // One per SignType; the register's sign swaps its picture.
    std::vector<eng::Ref<eng::Sprite>> signSprites;
    // The number printed on the first washer button's sign.
    eng::Ref<eng::Component> numberOfCarsIconText;
    // One per ArrowType; child 0 of each is the part that bobs.
    std::vector<eng::Ref<eng::GameObject>> arrowObjects;
    eng::Ref<eng::GameObject> tutorialFadeObj;
    eng::Ref<eng::GameObject> confettiEffect;
    std::vector<eng::Ref<eng::ParticleSystem>> confettiEffectList;

    bool isPlayVibe = false;
    std::vector<eng::Vector3> signWorldPos;
    std::vector<eng::Vector3> arrowWorldPos;
    std::vector<eng::Ref<MetaSpeechBubble>> goodsCustomerSpeechBubbleList;

    void SetMetaPointText(int _point);
    void PlayAddMetaPointAnim();
    void StopAddPointAnim();
    void PlaySeRateCountUp();

    // A sign already shown keeps the anchor it was shown with.
    void ShowSign(SignType _type, const eng::Vector3& _worldPos);
    void HideSign(SignType _type);
    bool IsShowSign(SignType _type) const;
    void ShowArrow(ArrowType _type, const eng::Vector3& _worldPos, bool _isHideAllArrow);
    void HideArrow(ArrowType _type);
    void HideAllArrow();
    bool IsShowArrow(ArrowType _type) const;

    // Shows only the price bubble of purchase spot `_no`, with its price.
    void ShowUpgradeGoodsShelfSpeechBubble(int _no, int _price);
    void HideUpgradeGoodsShelfSpeechBubble(int _no);

    MetaSpeechBubble* CreateGoodsCustomerSpeechBubble();
    void DestroyGoodsCustomerSpeechBubble(MetaSpeechBubble* _speechBubble);

    void PlayConfettiEffect();
    bool IsPlayingConfetti() const;

    // Puts an interface object over a point of the shop: through the shop camera
    // to the screen, back through the interface camera, at local depth 0.
    static void PlaceOverStage(eng::Transform* _uiObject, const eng::Vector3& _worldPos);
    // The same through `_camera` (the shop camera when null).
    static void PlaceOverStage(eng::Transform* _uiObject, const eng::Vector3& _worldPos, const eng::Camera* _camera);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void PlaceSign(int i, const StagePin::Views& views);
    void PlaceArrow(int i, const StagePin::Views& views);
    void StartCountUp();
    int ShownPoint() const;

    eng::TweenHandle countSound_;
    std::array<StagePin, SIGN_MAX_NUM> signPins_;
    std::array<StagePin, ARROW_MAX_NUM> arrowPins_;
    std::vector<StagePin> upgradeBubblePins_;
    // Whether an arrow's bob may still run: the stations hide their arrows
    // every frame, and only a shown arrow has a bob to stop.
    std::array<bool, ARROW_MAX_NUM> arrowBobbing_{};
};

}  // namespace game
