/*
 * Shows one sample at a time in the shop's large picture area, using two holders of which at most
 * one is switched on. SetSkin and SetBackGround both hide the two holders, show their own and
 * record the number in selectSkinNo. That number alone does not tell a crusher from a background,
 * so callers pair it with ShowsBackGround. Update turns the crusher holder while it is visible.
 */
#include "game/rewards/SkinSelectManager.h"

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/stage/BackGroundObj.h"
#include "game/stage/CrusherListManager.h"
#include "game/stage/CrusherScript.h"

namespace game {

namespace {

void ShowHolder(const eng::Ref<eng::Transform>& t, bool shown) {
    if (eng::Transform* holder = t.Get()) holder->gameObject()->SetActive(shown);
}

}  // namespace

CrusherScript* SkinSelectManager::Sample(int _no) const {
    return _no >= 0 && _no < static_cast<int>(skinObjects.size()) ? skinObjects[_no].Get() : nullptr;
}

eng::GameObject* SkinSelectManager::BackGroundSample() const {
    eng::Transform* holder = backGroundCreateAnchor.Get();
    if (!holder) return nullptr;
    // A picture given to Destroy may still be listed as a child for a while; skipping it keeps the
    // old sample from being taken for the current one.
    for (eng::Transform* child : holder->Children())
        if (!child->gameObject()->IsDestroyPending()) return child->gameObject();
    return nullptr;
}

bool SkinSelectManager::ShowsBackGround() const {
    const eng::Transform* holder = backGroundCreateAnchor.Get();
    return holder && holder->gameObject()->activeSelf();
}

void SkinSelectManager::HideSampleObj() {
    ShowHolder(washerCreateAnchor, false);
    ShowHolder(backGroundCreateAnchor, false);
}

void SkinSelectManager::SetSkin(int _no) {
    HideSampleObj();
    ShowHolder(washerCreateAnchor, true);
    selectSkinNo = _no;
    CrusherListManager* list = CrusherListManager::Instance();
    if (!list) return;
    // The slots are made once, on the first call that finds a catalogue, and are indexed by
    // crusher number.
    if (skinObjects.empty()) skinObjects.resize(static_cast<size_t>(list->GetNum()));
    // The kept samples share one holder, so the previous one must be hidden before another is
    // shown.
    for (auto& s : skinObjects)
        if (s) s->gameObject()->SetActive(false);
    // A number outside the catalogue leaves the area empty, though selectSkinNo has already taken
    // it.
    if (_no < 0 || _no >= static_cast<int>(skinObjects.size())) return;
    if (CrusherScript* built = skinObjects[_no].Get()) {
        built->gameObject()->SetActive(true);
        return;
    }
    CrusherScript* crusher = list->InstantiateObj(_no);
    if (!crusher || !washerCreateAnchor) return;
    crusher->ShowOnInterface(washerCreateAnchor.Get(), crusher->shopSampleLocalPos,
                             crusher->shopSampleLocalEulerAngles, crusher->shopSampleLocalScale);
    skinObjects[_no] = crusher;
}

void SkinSelectManager::SetBackGround(int _no) {
    HideSampleObj();
    ShowHolder(backGroundCreateAnchor, true);
    selectSkinNo = _no;
    eng::Transform* holder = backGroundCreateAnchor.Get();
    if (!holder) return;
    if (eng::GameObject* old = BackGroundSample()) eng::Destroy(old);
    if (!eng::Templates::Exists(backGroundTemplate)) return;
    eng::GameObject* pic = eng::Templates::Instantiate(backGroundTemplate, nullptr);
    pic->transform()->SetParent(holder, false);
    pic->transform()->SetLocalPosition({0, 0, 0});
    if (auto* obj = pic->GetComponent<BackGroundObj>()) {
        obj->SetDataIndex(_no, true);
        obj->SetScale(previewScale);
    }
}

void SkinSelectManager::Update() {
    eng::Transform* holder = washerCreateAnchor.Get();
    if (turnSpeed == 0 || !holder || !holder->gameObject()->activeInHierarchy()) return;
    // Scaling by the frame time keeps the speed independent of the frame rate: at 20 degrees per
    // second a full turn takes 18 seconds. The holder turns, not the model, so a newly shown
    // crusher carries on from the current angle.
    holder->Rotate({0, turnSpeed * eng::Time::DeltaTime(), 0}, eng::Space::Self);
}

}  // namespace game
