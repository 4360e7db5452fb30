/*
 * Runs the skin shop: two tabs of item buttons, a sample area, the buy button and the
 * coins-for-a-video offer. Show calls Init, which builds the buttons on its first run and
 * afterwards just resets the screen. A touched item passes through ClickSkinSelectBtn into
 * tempSelectButtonNo and tempSelectSkinNo, which ClickBuyButton and, once the dialog is confirmed,
 * PurchaseSkin read again. Both numbers have meaning only together with tabType, so changing the
 * tab drops the choice. SelectSkin is the common end of touching and buying: it shows the sample,
 * saves an owned item as the selected one and moves the frame.
 */
#include "game/rewards/SkinSelectScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/AudioManager.h"
#include "game/core/TouchManager.h"
#include "game/flow/AdManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/Define.h"
#include "game/flow/GameManager.h"
#include "game/flow/Veltrano.h"
#include "game/rewards/SkinSelectBtn.h"
#include "game/rewards/SkinSelectManager.h"
#include "game/save/GameSaveData.h"
#include "game/stage/BGListManager.h"
#include "game/stage/CrusherListManager.h"
#include "game/stage/ResultCoin.h"
#include "game/ui/DM.h"
#include "game/ui/ScrollManager.h"
#include "game/ui/SpriteButtonController.h"

namespace game {

namespace {

constexpr int kWasher = static_cast<int>(SkinSelectScene::TabType::WASHER);
constexpr int kBackGround = static_cast<int>(SkinSelectScene::TabType::BACK_GROUND);
// Every dialog of the shop writes its buttons at this size.
constexpr float kButtonCharSize = 335.0f;
// Tab headers: the current one stands up.
constexpr float kTabUpY = -1.0f, kTabDownY = -15.0f;
// The selection frame waits out of sight until an item is touched.
constexpr float kParkedY = 5000.0f;

void PlaySe(AudioManager::SE_INDEX se, float delay = 0) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(se, false, 0, 1, 1, delay);
}

void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.Get()) g->SetActive(shown);
}

// The page is the anchor's parent, the object that is switched on and off with the tab and moved
// by scrolling. An anchor without a parent serves as its own page.
eng::Transform* PageOf(const eng::Ref<eng::Transform>& anchor) {
    eng::Transform* a = anchor.Get();
    return a ? (a->Parent() ? a->Parent() : a) : nullptr;
}

// The position in this list is the button number and the value is the catalogue number. The two
// generally differ, so they are passed around separately. Without the catalogue manager the list
// is empty and the tab gets no buttons.
std::vector<int> OrderOf(int tab) {
    if (tab == kWasher) {
        CrusherListManager* list = CrusherListManager::Instance();
        return list ? list->GetWasherOrder() : std::vector<int>{};
    }
    BGListManager* list = BGListManager::Instance();
    return list ? list->GetBackGroundOrder() : std::vector<int>{};
}

bool IsOwned(int tab, int number) {
    return tab == kWasher ? GameSaveData::IsUnlockCrusher(number) : GameSaveData::IsUnlockBG(number);
}

}  // namespace

// ---------------------------------------------------------------- texts

std::string SkinSelectScene::PurchaseText(TabType tab, int price) {
    const std::string p = std::to_string(price);
    if (Define::IsEnglishLanguage())
        return "Would you like to buy\n" + std::string(tab == TabType::WASHER ? "a skin for " : "a Ink for ") + p +
               " coins?\n";
    return p + "コインで\n" + (tab == TabType::WASHER ? "スキンを" : "インクを") + "\n購入しますか？\n";
}

std::string SkinSelectScene::EarnedText(bool daily) {
    if (Define::IsEnglishLanguage())
        return daily ? "It can be earned\nas a daily bonus." : "It can be earned\nas a clear bonus.";
    return daily ? "デイリーボーナスで\n獲得できます" : "クリアボーナスで\n獲得できます";
}

std::string SkinSelectScene::NotEnoughCoinsText() {
    return Define::IsEnglishLanguage() ? "You don't have\nenough coins." : "コインが足りません";
}

// How far the list may scroll, as a negative x because the content moves left. Buttons stand two
// to a column, an odd one taking a column of its own: 7 buttons make 4 columns. With 12 buttons
// there are 6 columns, so the end is -2.01 gaps on opening and -3.01 gaps after a tab click. A
// list that fits gives 0 and does not scroll.
float SkinSelectScene::ScrollEndX(int buttons, bool fromTab, float gap) {
    const int columns = (buttons + 1) / 2;
    const float shown = fromTab ? 2.99f : 3.99f;
    return -std::max(static_cast<float>(columns) - shown, 0.0f) * gap;
}

// ---------------------------------------------------------------- the screen

void SkinSelectScene::Awake() { SetShown(rootObj, false); }

// Builds a fresh value on each call; Show and Hide find the registered entry by comparing with it,
// so the object and method given here must stay the same for both.
SceneManager::LayerClose SkinSelectScene::Layer() { return SceneManager::LayerClose(this, &SkinSelectScene::BackKey); }

void SkinSelectScene::BackKey(SceneManager::LayerCloseType type) {
    // The back key has played the button sound already.
    if (type != SceneManager::BACK_KEY) return;
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::TITLE);
}

void SkinSelectScene::Show() {
    showCount++;
    // Init runs while the root is still hidden on a normal opening, so the screen appears already
    // reset.
    Init();
    SetShown(rootObj, true);
    // The back key leaves the shop, unless a dialog in front takes it first.
    if (SceneManager* sm = SceneManager::Instance()) {
        auto& layers = sm->mLayerCloseList;
        // Registered only if absent, so a second Show without a Hide does not leave two entries
        // for the back key.
        if (std::find(layers.begin(), layers.end(), Layer()) == layers.end()) sm->AddNowLayerCloseCallBack(Layer());
    }
}

void SkinSelectScene::Hide() {
    hideCount++;
    SetShown(rootObj, false);
    buyShake_.Kill();
    if (SceneManager* sm = SceneManager::Instance()) {
        auto& layers = sm->mLayerCloseList;
        // Without this the back key would go on reaching BackKey, and so change the game state,
        // after the shop is closed.
        layers.erase(std::remove(layers.begin(), layers.end(), Layer()), layers.end());
    }
}

// Both indices are checked, so callers may pass a remembered or unset number and need only test
// for null.
SkinSelectBtn* SkinSelectScene::Button(int _tab, int _buttonNo) const {
    if (_tab < 0 || _tab >= TAB_NUM) return nullptr;
    const auto& list = selectSkinBtn[_tab];
    return _buttonNo >= 0 && _buttonNo < static_cast<int>(list.size()) ? list[_buttonNo].Get() : nullptr;
}

// Builds the buttons of both tabs from the template. Init calls it once; the ownership given here
// is refreshed on later openings through SetUnlockData.
void SkinSelectScene::CreateButtons() {
    SetShown(rootObj, false);
    eng::GameObject* tmpl = selectSkinBtnTemplate.Get();
    for (int tab = 0; tab < TAB_NUM; ++tab) {
        selectSkinBtn[tab].clear();
        eng::Transform* anchor = skinBtnCreateAnchors[tab].Get();
        if (!tmpl || !anchor) continue;
        const std::vector<int> order = OrderOf(tab);
        for (int k = 0; k < static_cast<int>(order.size()); ++k) {
            // Columns two buttons high; the upper row stands a little further back.
            const eng::Vector3 offset{BUTTON_HORIZONTAL_GAP * static_cast<float>(k / 2),
                                      -BUTTON_VERTICAL_GAP * static_cast<float>(k % 2), k % 2 == 0 ? 50.0f : 0.0f};
            // The offset is in the anchor's space and is turned into a world position here. Button
            // 5, for example, is in column 2 of the lower row: two horizontal gaps right, one
            // vertical gap down, z 0. Button 4 is straight above it at z 50.
            eng::GameObject* go =
                eng::Instantiate(tmpl, anchor->TransformPoint(offset), eng::Quaternion(1, 0, 0, 0), nullptr);
            go->SetName("SkinSelectBtn" + std::to_string(k));
            // The true keeps the world position just computed; reading it as a local one would
            // shift the button by the anchor's own placement.
            go->transform()->SetParent(anchor, true);
            go->SetActive(true);
            auto* button = go->GetComponent<SkinSelectBtn>();
            if (!button) continue;
            // The handler holds a Ref and tests it at each tap instead of relying on a bare
            // pointer to this screen.
            eng::Ref<SkinSelectScene> self = this;
            button->SetData(k, order[k],
                            [self](int no, int skin) {
                                if (SkinSelectScene* s = self.Get()) s->ClickSkinSelectBtn(no, skin);
                            },
                            IsOwned(tab, order[k]), tab);
            selectSkinBtn[tab].emplace_back(button);
        }
    }
    if (SkinSelectBtn* first = Button(kWasher, 0); first && selectSkinFrame && first->Button()) {
        selectSkinFrame->SetParent(first->Button()->transform(), false);
        selectSkinFrame->SetLocalPosition({0, 0, 0});
        selectSkinFrame->SetLocalScale({1, 1, 1});
    }
    if (scrollManager)
        scrollManager->SetEndAnchorPos(
            ScrollEndX(static_cast<int>(selectSkinBtn[kWasher].size()), false, BUTTON_HORIZONTAL_GAP), 0, 0);
    for (auto& arrow : scrollArrow) SetShown(arrow, false);
    // The pulse scales the left arrow's parent, while Update switches the arrows themselves, so
    // hiding an arrow does not touch the tween.
    if (eng::GameObject* left = scrollArrow[0].Get()) {
        if (eng::Transform* pulse = left->transform()->Parent())
            arrowPulse_ = eng::Tween::Scale(pulse, eng::Vector3(0.97f, 0.97f, 1), 1.0f)
                              .SetEase(eng::Ease::InOutQuad)
                              .SetLoops(-1, eng::LoopType::PingPong)
                              .SetTarget(pulse->gameObject());
    }
    isInitOnce = true;
}

// Brings the screen back to its opening state: crusher tab, saved crusher in the sample area,
// nothing chosen and the buy button faded.
void SkinSelectScene::Init() {
    initCount++;
    if (!isInitOnce) CreateButtons();
    tabType = TabType::WASHER;
    tempSelectSkinNo = GameSaveData::GetSelectCrusherNo();
    // The saved crusher is on display but does not count as a choice, so the buy button does
    // nothing until an item is touched.
    isSelectSomething = false;
    if (skinSelectManager) skinSelectManager->SetSkin(tempSelectSkinNo);

    ParkSelectFrame();
    for (int tab = 0; tab < TAB_NUM; ++tab) {
        const std::vector<int> order = OrderOf(tab);
        // The order is fetched again, so the loop is bounded by both lists. Ownership is read from
        // the save each time because it can have changed since the last opening.
        for (int j = 0; j < static_cast<int>(selectSkinBtn[tab].size()) && j < static_cast<int>(order.size()); ++j)
            if (SkinSelectBtn* b = selectSkinBtn[tab][j].Get()) b->SetUnlockData(IsOwned(tab, order[j]));
    }
    ShowTab(kWasher, false);

    BuyButtonShakeStop();
    SetShown(buyButtonFade, true);
    SetShown(freeObj, false);
    SetShown(checkObj, false);
    if (CommonUIManager* common = CommonUIManager::Instance()) {
        common->SetPointText(GameSaveData::GetHavePoint());
        common->SetActiveOptionButton(false);
        common->SetActivePoint(true);
    }
    SetShown(randomUnlockCollider, false);
    if (ResultCoin* coins = resultCoin.Get()) coins->Hide();
}

// Shows page _no and rewinds its scrolling. The number indexes the arrays unchecked, so callers
// must keep it within 0 and TAB_NUM - 1. The headers follow tabType, not _no, so tabType has to be
// set before the call.
void SkinSelectScene::ShowTab(int _no, bool fromTab) {
    for (int tab = 0; tab < TAB_NUM; ++tab)
        if (eng::Transform* page = PageOf(skinBtnCreateAnchors[tab])) page->gameObject()->SetActive(tab == _no);
    SetTabHeaders();
    ScrollManager* scroll = scrollManager.Get();
    eng::Transform* page = PageOf(skinBtnCreateAnchors[_no]);
    if (!scroll || !page) return;
    // The page is handed over first, so that the end position and the rewind below are given for
    // this tab's page.
    scroll->SetScrollObj(page);
    scroll->SetEndAnchorPos(ScrollEndX(static_cast<int>(selectSkinBtn[_no].size()), fromTab, BUTTON_HORIZONTAL_GAP),
                            0, 0);
    scroll->SetScrollPosPer(ScrollManager::HORIZONTAL, 0);
}

void SkinSelectScene::SetTabHeaders() {
    for (int tab = 0; tab < TAB_NUM; ++tab) {
        eng::GameObject* header = tabSprite[tab].Get();
        if (!header) continue;
        eng::Vector3 p = header->transform()->LocalPosition();
        p.y = tab == static_cast<int>(tabType) ? kTabUpY : kTabDownY;
        header->transform()->SetLocalPosition(p);
    }
}

// Hangs the frame on the first crusher button but far above it, so that no item looks chosen.
// PutSelectFrameOn brings it back by resetting the local position.
void SkinSelectScene::ParkSelectFrame() {
    SkinSelectBtn* first = Button(kWasher, 0);
    if (!selectSkinFrame || !first || !first->Button()) return;
    selectSkinFrame->SetParent(first->Button()->transform(), false);
    selectSkinFrame->SetLocalPosition({0, kParkedY, 0});
    selectSkinFrame->SetLocalScale({1, 1, 1});
}

void SkinSelectScene::PutSelectFrameOn(SkinSelectBtn* button) {
    if (!selectSkinFrame || !button || !button->Button()) return;
    // The frame becomes a child of the button, so it scrolls with it and disappears with its page.
    selectSkinFrame->SetParent(button->Button()->transform(), false);
    selectSkinFrame->SetLocalPosition({0, 0, 0});
    selectSkinFrame->SetLocalScale({1, 1, 1});
    selectSkinFrame->gameObject()->SetActive(true);
}

void SkinSelectScene::Update() {
    if (!rootObj || !rootObj->activeInHierarchy()) return;
    ScrollManager* scroll = scrollManager.Get();
    // Set every frame, so scrolling stops when a dialog opens and returns when it closes without
    // either having to report it.
    if (scroll) scroll->SetDisableFlg(IsDialogOpen());
    AdManager* ad = AdManager::Instance();
    SetShown(rewardVideoButtonFade, !ad || !ad->IsRewardedVideoAvailable());
    if (!scroll) return;
    // Both arrows stay hidden while the list is moving or the bar's knob is held.
    if (scroll->IsScrollFlg() || scroll->IsTouchScrollBarKnob()) {
        SetShown(scrollArrow[0], false);
        SetShown(scrollArrow[1], false);
        return;
    }
    const float per = scroll->GetNowScrollPer(ScrollManager::HORIZONTAL, ScrollManager::LEFT);
    // Each arrow hides near its own end: at 0.02 only the right one shows, at 0.5 both, at 0.98
    // only the left one.
    SetShown(scrollArrow[0], per >= 0.05f);
    SetShown(scrollArrow[1], per <= 0.95f);
}

bool SkinSelectScene::IsDialogOpen() const {
    DM* dm = eng::FindObjectOfType<DM>();
    // Without a dialog manager in the scene nothing can be open, so the answer is false.
    return dm && dm->mDialogState != DM::CLOSE;
}

bool SkinSelectScene::TouchInWindow() const {
    eng::UIMask* window = scrollWindow.Get();
    TouchManager* touch = TouchManager::Instance();
    // With no window or touch manager to measure against, the touch is accepted so that the items
    // stay usable.
    if (!window || !touch) return true;
    // The position where the finger was lifted decides; the edges of the window count as inside.
    const eng::Vector3 p = touch->GetTouchPos(TouchManager::UP, 0);
    const eng::Rect r = window->WorldRect();
    return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

// ---------------------------------------------------------------- tabs and items

void SkinSelectScene::ClickTabButton(int _no) {
    if (_no < 0 || _no >= TAB_NUM) {
        eng::Log::Error("Over Index");
        return;
    }
    // While defalteTab is set the tab changes without the button sound.
    if (!defalteTab) PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    // Must come before ShowTab, which raises the header that tabType names.
    tabType = static_cast<TabType>(_no);
    ShowTab(_no, true);
    SetShown(buyButtonFade, true);
    // The remembered button number belongs to the tab just left: button 3 of the crushers would
    // otherwise be taken for button 3 of the backgrounds when buying.
    isSelectSomething = false;
    ParkSelectFrame();
}

// Tells how an item is obtained, whether or not it is owned already. Only BUY leads to a purchase;
// the bonus answers lead to an explanation, and NONE, given when the crusher catalogue is absent,
// to nothing.
SkinSelectScene::Offer SkinSelectScene::OfferFor(TabType tab, int skinNo) const {
    if (tab == TabType::BACK_GROUND) {
        BGListManager* list = BGListManager::Instance();
        return list && list->IsDailyBonus(skinNo) ? Offer::DAILY_BONUS : Offer::BUY;
    }
    CrusherListManager* list = CrusherListManager::Instance();
    if (!list) return Offer::NONE;
    switch (list->GetCategory(skinNo)) {
        case CrusherListManager::Category::DAILY_BONUS: return Offer::DAILY_BONUS;
        case CrusherListManager::Category::CLEAR_PERCENT_BONUS:
        // Boss crushers are explained with the same clear bonus text, although their buttons carry
        // the lock and not the bonus marking.
        case CrusherListManager::Category::BOSS: return Offer::CLEAR_BONUS;
        case CrusherListManager::Category::NORMAL:
        // The rewarded video category is sold for coins like a normal crusher.
        case CrusherListManager::Category::REWARDED_VIDEO: return Offer::BUY;
    }
    return Offer::NONE;
}

int SkinSelectScene::PriceOf(TabType tab, int skinNo) const {
    if (tab == TabType::BACK_GROUND) {
        BGListManager* list = BGListManager::Instance();
        return list ? list->GetPrice(skinNo) : 0;
    }
    CrusherListManager* list = CrusherListManager::Instance();
    return list ? list->GetPrice(skinNo) : 0;
}

void SkinSelectScene::ClickSkinSelectBtn(int _buttonNo, int _skinNo) {
    // The end of a drag, a touch beside the list or one behind a dialog is no choice.
    if (IsDialogOpen()) return;
    if (ScrollManager* scroll = scrollManager.Get(); scroll && scroll->IsScrollMove()) return;
    if (!TouchInWindow()) return;
    // The handler passes no tab, so the number is looked up in the current one.
    SkinSelectBtn* button = Button(static_cast<int>(tabType), _buttonNo);
    if (!button) return;
    tempSelectButtonNo = _buttonNo;
    tempSelectSkinNo = _skinNo;
    isSelectSomething = true;

    const bool owned = button->IsUnlock();
    SkinSelectManager* sample = skinSelectManager.Get();
    // The number alone is not enough, since crusher 2 and background 2 both leave a 2 in the
    // sample manager; the holder on show settles which one it is.
    const bool onShow = sample && sample->GetSelectSkinNo() == _skinNo &&
                        sample->ShowsBackGround() == (tabType == TabType::BACK_GROUND);
    // A locked item already on show is not built again. An owned one goes through even then,
    // because SelectSkin is where the choice is saved.
    if (owned || !onShow) SelectSkin(_buttonNo, _skinNo, owned);
    SetShown(freeObj, false);
    SetShown(checkObj, false);

    if (owned) {
        SetShown(buyButtonFade, true);
        if (tabType == TabType::WASHER) BuyButtonShakeStop();
        PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
        return;
    }
    SetShown(buyButtonFade, false);
    // The buy button is unfaded for a bonus item too: pressing it opens the text on how the item
    // is earned.
    const bool unbuyable = OfferFor(tabType, _skinNo) != Offer::BUY;
    SetShown(checkObj, unbuyable);
    if (tabType == TabType::WASHER) {
        if (unbuyable)
            BuyButtonShake();
        else
            BuyButtonShakeStop();
    }
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
}

// A locked item is only previewed; _unlock decides whether it also becomes the selected one in the
// save. The tab chooses between the crusher and the background entry.
void SkinSelectScene::SelectSkin(int _buttonNo, int _skinNo, bool _unlock) {
    SkinSelectManager* sample = skinSelectManager.Get();
    if (tabType == TabType::WASHER) {
        if (sample) sample->SetSkin(_skinNo);
        if (_unlock) {
            GameSaveData::SetSelectCrusherNo(_skinNo);
            eng::Log::Info("スキン保存 " + std::to_string(_skinNo));
        }
    } else {
        if (sample) sample->SetBackGround(_skinNo);
        if (_unlock) GameSaveData::SetSelectBGNo(_skinNo);
    }
    // A choice is kept at once (inside a purchase it waits for the purchase's save).
    if (_unlock) eng::Prefs::Save();
    PutSelectFrameOn(Button(static_cast<int>(tabType), _buttonNo));
}

// ---------------------------------------------------------------- buying

void SkinSelectScene::ClickBuyButton() {
    // The fade is only a picture, so the button checks for itself that something is chosen and not
    // yet owned.
    if (!isSelectSomething) return;
    SkinSelectBtn* button = Button(static_cast<int>(tabType), tempSelectButtonNo);
    if (!button || button->IsUnlock()) return;
    if (IsDialogOpen()) return;
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    DM* dm = DM::Instance();
    if (!dm) return;
    // Bonus items are answered before any price is looked at, so they do not reach the coin check.
    const Offer offer = OfferFor(tabType, tempSelectSkinNo);
    if (offer == Offer::DAILY_BONUS || offer == Offer::CLEAR_BONUS) {
        dm->OpenDialog({DM::PARAM_LIST::DIALOG_TEXT, EarnedText(offer == Offer::DAILY_BONUS),
                        DM::PARAM_LIST::BUTTON_CHAR_SIZE, kButtonCharSize});
        return;
    }
    if (offer != Offer::BUY) return;
    const int price = PriceOf(tabType, tempSelectSkinNo);
    // Having exactly the price is enough: 500 coins buy an item of 500 and leave 0.
    if (GameSaveData::GetHavePoint() < price) {
        eng::Log::Info("ポイント足りない");
        ShowNotEnoughCoinsDialog();
        return;
    }
    // The dialog outlasts this call, so its callback holds a Ref and tests it. The first callback
    // belongs to the first button, yes, and the second does nothing.
    eng::Ref<SkinSelectScene> self = this;
    dm->OpenDialog({DM::PARAM_LIST::DIALOG_TEXT, PurchaseText(tabType, price), DM::PARAM_LIST::BUTTON_CHAR_SIZE,
                    kButtonCharSize, DM::PARAM_LIST::BUTTON_TEXT, std::vector<std::string>{"はい", "いいえ"},
                    DM::PARAM_LIST::CALL_BACK,
                    std::vector<DM::Callback>{[self] {
                                                  if (SkinSelectScene* s = self.Get()) s->PurchaseSkin();
                                              },
                                              [] {}}});
}

void SkinSelectScene::ShowNotEnoughCoinsDialog() {
    if (DM* dm = DM::Instance())
        dm->OpenDialog(
            {DM::PARAM_LIST::DIALOG_TEXT, NotEnoughCoinsText(), DM::PARAM_LIST::BUTTON_CHAR_SIZE, kButtonCharSize});
}

// Takes no arguments: the item, its price and the balance are read afresh when the dialog is
// confirmed, and the conditions checked before it opened are checked again.
void SkinSelectScene::PurchaseSkin() {
    eng::Log::Info("購入");
    const int tab = static_cast<int>(tabType);
    SkinSelectBtn* button = Button(tab, tempSelectButtonNo);
    const int number = tempSelectSkinNo;
    const int price = PriceOf(tabType, number);
    // The confirmation was for this very item; nothing sold twice, nothing on credit.
    if (!button || button->IsUnlock() || OfferFor(tabType, number) != Offer::BUY ||
        GameSaveData::GetHavePoint() < price) {
        eng::Log::Warning("SkinSelectScene: 購入できません --> " + std::to_string(number));
        return;
    }
    {
        // The price and the item change hands together, or not at all.
        eng::Prefs::Transaction purchase;
        if (tabType == TabType::WASHER)
            GameSaveData::SetUnlockCrusher(number, true);
        else
            GameSaveData::SetUnlockBG(number, true);
        // Has to come before SelectSkin below: IsUnlock then answers true, and the bought item is
        // also saved as the selected one.
        button->Unlock();
        GameSaveData::ReduceHavePoint(price, true);
        if (CommonUIManager* common = CommonUIManager::Instance()) common->SetPointText(GameSaveData::GetHavePoint());
        SelectSkin(tempSelectButtonNo, number, button->IsUnlock());
        // Unlocking, payment and selection are committed as one step; any further write that
        // belongs to the purchase must be placed above this line.
        purchase.Commit();
    }
    if (eng::ParticleSystem* effect = unlockEffect.Get()) {
        // Stopped and cleared first, so that a second purchase soon after the first starts the
        // effect from its beginning.
        effect->Stop();
        effect->Clear();
        effect->Play();
    }
    // The unlock sound is held back by 0.3, the other sounds of the shop play without a delay.
    PlaySe(AudioManager::SE_INDEX::UNLOCK, 0.3f);
    SetShown(buyButtonFade, true);
    if (Veltrano* v = eng::FindObjectOfType<Veltrano>()) v->SkinOpenEvent(true);
}

void SkinSelectScene::BuyButtonShakeStop() {
    // The tween goes first; still running, it could move the button again after it is put back in
    // its place.
    buyShake_.Kill();
    if (SpriteButtonController* buy = buyButton.Get())
        buy->transform()->SetLocalPosition({BUY_BUTTON_X, BUY_BUTTON_Y, BUY_BUTTON_Z});
}

void SkinSelectScene::BuyButtonShake() {
    // Starting from the resting place keeps repeated taps on bonus items from shaking the button
    // around a spot where an earlier shake was cut off.
    BuyButtonShakeStop();
    if (SpriteButtonController* buy = buyButton.Get())
        buyShake_ = eng::Tween::ShakePosition(buy->transform(), 0.3f, {10, 10, 0}).SetDelay(0.1f).SetTarget(buy);
}

// ---------------------------------------------------------------- coins for a video

void SkinSelectScene::ClickRewardVideoButton() {
    AdManager* ad = AdManager::Instance();
    // Without a video to show the control is faded and a tap does nothing.
    if (!ad || !ad->IsRewardedVideoAvailable()) return;
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    // The result arrives through a callback after the video, when the screen may be gone, hence
    // the Ref.
    eng::Ref<SkinSelectScene> self = this;
    ad->ShowRewardedVideo(AdManager::SHOP_MONEY, [self](bool success) {
        if (SkinSelectScene* s = self.Get()) s->CompleteShopMoneyRewardedVideo(success);
    });
}

void SkinSelectScene::CompleteShopMoneyRewardedVideo(bool _success) {
    // An unsuccessful video changes nothing: no coins, no coin effect.
    if (!_success) return;
    {
        eng::Prefs::Transaction reward;
        // Must precede the addition, so that the previous balance is the one without the reward.
        // With 100 coins it records 100, and only then does the balance grow by
        // REWARD_VIDEO_POINT.
        GameSaveData::SetPrevHavePoint(GameSaveData::GetHavePoint(), true);
        GameSaveData::AddHavePoint(REWARD_VIDEO_POINT, true);
    }
    if (ResultCoin* coins = resultCoin.Get()) coins->Show(false);
    // The counter's animation starts 0.7 after the coins appear. The callback captures nothing and
    // looks the manager up when it runs.
    WaitAfterExec(0.7f, [] {
        if (CommonUIManager* common = CommonUIManager::Instance()) common->PlayAddPointAnim();
    });
}

void SkinSelectScene::ClickReturnButton() {
    // BackKey makes the same change to TITLE without a sound, as the key has played one; here the
    // button has to play its own.
    PlaySe(AudioManager::SE_INDEX::BUTTON_COMMON);
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::TITLE);
}

}  // namespace game
