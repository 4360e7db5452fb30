// The skin shop screen: crushers and backgrounds to look at, buy and choose.
// Two tabs of item buttons in a horizontally scrolling two-row grid, a large
// sample of the item last touched, the buy control (with its confirmation, or
// the word on how a bonus item is earned) and the coins-for-video control.
// Touching an owned item chooses it for the next level; touching a locked one
// only shows it. It opens from the main stage's bag control and returns to the
// title with its return control or the back key.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIMask.h"
#include "game/core/SingletonCustom.h"
#include "game/flow/SceneManager.h"

namespace game {

class ResultCoin;
class ScrollManager;
class SkinSelectBtn;
class SkinSelectManager;
class SpriteButtonController;

class SkinSelectScene : public SingletonCustom<SkinSelectScene> {
public:
    enum class TabType : int32_t { WASHER = 0, BACK_GROUND = 1 };
    static constexpr int TAB_NUM = 2;
    // Coins the video control pays.
    static constexpr int REWARD_VIDEO_POINT = 1000;
    // Where the buy control rests (its shake returns it here).
    static constexpr float BUY_BUTTON_X = 0.0f, BUY_BUTTON_Y = -489.4f, BUY_BUTTON_Z = -100.0f;

    // Scene data
    eng::Ref<eng::GameObject> rootObj;
    std::array<eng::Ref<eng::GameObject>, TAB_NUM> tabSprite;
    // Where each tab's buttons are built; each anchor's parent is that tab's page.
    std::array<eng::Ref<eng::Transform>, TAB_NUM> skinBtnCreateAnchors;
    float BUTTON_HORIZONTAL_GAP = 48;
    float BUTTON_VERTICAL_GAP = 48;
    eng::Ref<eng::GameObject> selectSkinBtnTemplate;  // carries a SkinSelectBtn
    eng::Ref<SkinSelectManager> skinSelectManager;
    eng::Ref<eng::Transform> selectSkinFrame;
    eng::Ref<ScrollManager> scrollManager;
    // The part of the screen where the list is seen; a touch elsewhere is no
    // touch on an item, even on one scrolled out of sight.
    eng::Ref<eng::UIMask> scrollWindow;
    std::array<eng::Ref<eng::GameObject>, 2> scrollArrow;  // left, right
    eng::Ref<eng::ParticleSystem> unlockEffect;
    eng::Ref<SpriteButtonController> buyButton;
    eng::Ref<SpriteButtonController> returnButton;
    eng::Ref<SpriteButtonController> rewardVideoButton;
    eng::Ref<eng::GameObject> buyButtonFade;
    eng::Ref<eng::GameObject> checkObj;
    eng::Ref<eng::GameObject> freeObj;
    eng::Ref<eng::GameObject> rewardVideoButtonFade;
    eng::Ref<eng::GameObject> randomUnlockCollider;
    eng::Ref<ResultCoin> resultCoin;
    // When set, a tab change is silent.
    bool defalteTab = false;

    // State
    std::array<std::vector<eng::Ref<SkinSelectBtn>>, TAB_NUM> selectSkinBtn;
    int tempSelectButtonNo = 0;
    int tempSelectSkinNo = 0;
    bool isSelectSomething = false;
    TabType tabType = TabType::WASHER;
    // The buttons have been built (once for the life of the screen).
    bool isInitOnce = false;
    // Counts of the screen calls, for the flow's tests and the debug overlay.
    int showCount = 0, hideCount = 0, initCount = 0;

    TabType GetTabType() const { return tabType; }

    void Show();
    void Hide();
    void Init();

    void ClickTabButton(int _no);
    void ClickBuyButton();
    void ClickReturnButton();
    void ClickRewardVideoButton();
    void ClickSkinSelectBtn(int _buttonNo, int _skinNo);
    void SelectSkin(int _buttonNo, int _skinNo, bool _unlock);
    void PurchaseSkin();
    void ShowNotEnoughCoinsDialog();
    void BuyButtonShake();
    void BuyButtonShakeStop();
    void CompleteShopMoneyRewardedVideo(bool _success);

    // The scroll end of a page of `buttons` buttons: through a tab control the
    // page scrolls one column further than the crusher page at opening.
    static float ScrollEndX(int buttons, bool fromTab, float gap = 48);
    // The item button `_buttonNo` of a tab, or null.
    SkinSelectBtn* Button(int _tab, int _buttonNo) const;
    // The dialog texts, in the game's language.
    static std::string PurchaseText(TabType tab, int price);
    static std::string EarnedText(bool daily);
    static std::string NotEnoughCoinsText();

protected:
    void Awake() override;
    void Update() override;

private:
    void CreateButtons();
    void ShowTab(int _no, bool fromTab);
    void ParkSelectFrame();
    void PutSelectFrameOn(SkinSelectBtn* button);
    void SetTabHeaders();
    bool IsDialogOpen() const;
    bool TouchInWindow() const;
    int PriceOf(TabType tab, int skinNo) const;
    // What the buy control says about the touched item.
    enum class Offer { NONE, DAILY_BONUS, CLEAR_BONUS, BUY };
    Offer OfferFor(TabType tab, int skinNo) const;
    void BackKey(SceneManager::LayerCloseType type);
    SceneManager::LayerClose Layer();

    eng::TweenHandle buyShake_;
    eng::TweenHandle arrowPulse_;
};

}  // namespace game
