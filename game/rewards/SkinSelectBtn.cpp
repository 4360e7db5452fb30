/*
 * Fills one shop button and keeps the markings that tell whether its item is owned. SetData comes
 * first, because tabNo and skinNo decide which catalogue, crushers on tab 0 or backgrounds on tab
 * 1, the other methods ask. From then on the markings themselves are the state: SetUnlockData and
 * Unlock switch them, and IsUnlock reads the answer back from the one this item uses. OnEnable
 * relies on that answer to refresh the price of a locked item.
 */
#include "game/rewards/SkinSelectBtn.h"

#include "engine/scene/Texted.h"
#include "engine/scene/World.h"
#include "game/save/GameSaveData.h"
#include "game/stage/BGListManager.h"
#include "game/stage/BackGroundObj.h"
#include "game/stage/CrusherListManager.h"
#include "game/stage/CrusherScript.h"
#include "game/ui/SpriteButtonController.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.Get()) g->SetActive(shown);
}

// The badge a label sits on is the label's parent.
eng::GameObject* BadgeOf(const eng::Ref<eng::Component>& label) {
    eng::Component* c = label.Get();
    if (!c) return nullptr;
    eng::Transform* parent = c->transform()->Parent();
    // A label without a parent stands for its own badge, so switching the badge still hides or
    // shows the text.
    return parent ? parent->gameObject() : c->gameObject();
}

void ShowBadge(const eng::Ref<eng::Component>& label, bool shown) {
    if (eng::GameObject* badge = BadgeOf(label)) badge->SetActive(shown);
}

CrusherListManager::Category CategoryOf(int no) {
    CrusherListManager* list = CrusherListManager::Instance();
    // Without a catalogue a crusher counts as NORMAL and so takes the lock, not the bonus marking.
    return list ? list->GetCategory(no) : CrusherListManager::Category::NORMAL;
}

}  // namespace

bool SkinSelectBtn::IsBossCrusher() const {
    // The tab is tested first because both catalogues number their items: skinNo 3 on tab 1 is
    // background 3 and must not be looked up as crusher 3.
    return tabNo == 0 && CategoryOf(skinNo) == CrusherListManager::Category::BOSS;
}

bool SkinSelectBtn::HasBonusMarking() const {
    if (tabNo == 1) {
        BGListManager* list = BGListManager::Instance();
        return list && list->IsDailyBonus(skinNo);
    }
    const auto category = CategoryOf(skinNo);
    return category == CrusherListManager::Category::DAILY_BONUS ||
           category == CrusherListManager::Category::CLEAR_PERCENT_BONUS;
}

void SkinSelectBtn::ShowPrice() {
    // Stays 0, and is written as 0, when the catalogue manager is absent.
    int price = 0;
    if (tabNo == 1) {
        if (BGListManager* list = BGListManager::Instance()) price = list->GetPrice(skinNo);
    } else if (CrusherListManager* list = CrusherListManager::Instance()) {
        price = list->GetPrice(skinNo);
    }
    if (auto* t = dynamic_cast<eng::Texted*>(priceText.Get())) t->SetText(std::to_string(price));
}

void SkinSelectBtn::SetData(int _no, int _skinNo, BtnCallBack _btnCallBack, bool _unlock, int _tabNo) {
    btnNo = _no;
    skinNo = _skinNo;
    isUnlock = _unlock;
    tabNo = _tabNo;
    if (SpriteButtonController* b = frame.Get()) {
        // The old handler is dropped before the new one is added, so filling a button twice does
        // not leave two handlers on it.
        b->RemoveClickEvent();
        // The numbers are copied into the handler, so it keeps reporting the item it was made for
        // and needs no pointer to this button.
        b->AddClickEvent([cb = std::move(_btnCallBack), no = btnNo, skin = skinNo] {
            if (cb) cb(no, skin);
        });
    }
    Show(rewardedVideoBack, false);
    Show(noUseFade, false);

    if (tabNo == 1) {
        if (!backGroundObj && skinCreateAnchor && eng::Templates::Exists(backGroundObjTemplate)) {
            eng::GameObject* pic = eng::Templates::Instantiate(backGroundObjTemplate, nullptr);
            pic->transform()->SetParent(skinCreateAnchor.Get(), false);
            pic->transform()->SetLocalPosition({0, 0, 0});
            backGroundObj = pic;
        }
        if (eng::GameObject* pic = backGroundObj.Get()) {
            if (auto* obj = pic->GetComponent<BackGroundObj>()) {
                // The false here is for the button's small picture; SkinSelectManager passes true
                // for the large preview.
                obj->SetDataIndex(skinNo, false);
                obj->SetScale(1.0f);
            }
        }
        SetUnlockData(_unlock);
        if (!_unlock) {
            ShowPrice();
            ShowBadge(priceText, true);
        }
        ShowBadge(levelText, false);
        for (auto& m : maskObjects) Show(m, false);
        return;
    }

    if (!skinObj && skinCreateAnchor) {
        if (CrusherListManager* list = CrusherListManager::Instance()) {
            if (CrusherScript* crusher = list->InstantiateObj(skinNo)) {
                crusher->ShowOnInterface(skinCreateAnchor.Get(), crusher->shopButtonLocalPos,
                                         crusher->shopButtonLocalEulerAngles, crusher->shopButtonLocalScale);
                skinObj = crusher;
            }
        }
    }
    SetUnlockData(_unlock);
    if (!_unlock) {
        if (IsBossCrusher()) {
            ShowBadge(priceText, false);
            ShowBadge(levelText, false);
            // A boss crusher has no price badge to share the space with, so its lock moves to
            // local y 0; x and z stay as placed.
            if (eng::GameObject* lock = lockObj.Get()) {
                eng::Vector3 p = lock->transform()->LocalPosition();
                p.y = 0;
                lock->transform()->SetLocalPosition(p);
            }
        } else {
            ShowPrice();
            ShowBadge(priceText, true);
            ShowBadge(levelText, false);
        }
    }
}

void SkinSelectBtn::OnEnable() {
    Show(noUseFade, false);
    if (IsUnlock()) return;
    ShowPrice();
    ShowBadge(priceText, !IsBossCrusher());
    ShowBadge(levelText, false);
}

// Whichever marking the item does not use is switched off, so the two backgrounds are not shown
// together.
void SkinSelectBtn::SetUnlockData(bool _unlock) {
    if (HasBonusMarking()) {
        Show(lockObjBack, false);
        Show(dailyBonusBack, !_unlock);
    } else {
        Show(lockObjBack, !_unlock);
        Show(dailyBonusBack, false);
    }
    Show(rewardedVideoBack, false);
}

// Leaves the bonus marking alone, so it turns IsUnlock true just for items that carry the lock.
// That covers what PurchaseSkin sells, since bonus items are refused there.
void SkinSelectBtn::Unlock() {
    Show(lockObjBack, false);
    Show(rewardedVideoBack, false);
    Show(questionMark, false);
}

bool SkinSelectBtn::IsUnlock() const {
    // activeSelf looks at the marking's own switch, so the answer holds while the page or the
    // whole shop is hidden. A marking that is not set counts as owned.
    if (HasBonusMarking()) return !dailyBonusBack || !dailyBonusBack->activeSelf();
    return !lockObjBack || !lockObjBack->activeSelf();
}

int SkinSelectBtn::GetSelectSkinNo() const { return GameSaveData::GetSelectCrusherNo(); }

}  // namespace game
