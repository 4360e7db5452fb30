/*
 * Draws the shop's interface over the 3D stage and keeps it in place. Showing a sign or arrow
 * stores its world point in an array indexed by type and places it once; LateUpdate then places
 * the shown signs, arrows and price bubbles again on each pass, since the shop camera moves. The
 * meta-point animation is a chain of delayed calls and tweens tied to this game object, so that
 * StopAddPointAnim can end them together and write the saved balance. OnEnable sizes the position
 * arrays, so it has to run before signs or arrows are shown.
 */
#include "game/carwash/MetaUIManager.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Colored.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UICamera.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/CarWasher.h"
#include "game/carwash/MetaSpeechBubble.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaTutorialManager.h"
#include "game/carwash/MetaUpgradeGoodsShelf.h"
#include "game/core/AudioManager.h"
#include "game/core/VibrationManager.h"
#include "game/save/GameSaveData.h"
#include "game/save/MetaGameSaveData.h"

namespace game {

namespace {

eng::Texted* TextOf(const eng::Ref<eng::Component>& c) { return dynamic_cast<eng::Texted*>(c.Get()); }

template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
}

bool ValidSign(int i) {
    if (i >= 0 && i < MetaUIManager::SIGN_MAX_NUM) return true;
    eng::Log::Error("Over Index");
    return false;
}
bool ValidArrow(int i) {
    if (i >= 0 && i < MetaUIManager::ARROW_MAX_NUM) return true;
    eng::Log::Error("Over Index");
    return false;
}

}  // namespace

void MetaUIManager::OnEnable() {
    SingletonCustom::OnEnable();
    signWorldPos.assign(SIGN_MAX_NUM, eng::Vector3(0));
    arrowWorldPos.assign(ARROW_MAX_NUM, eng::Vector3(0));
    HideAllArrow();
    for (int i = 0; i < SIGN_MAX_NUM; ++i)
        if (eng::Sprite* s = At(signSprites, i)) s->gameObject()->SetActive(false);
    // Customer bubbles are made at run time, so those left from an earlier visit are destroyed
    // here before the list forgets them.
    for (auto& b : goodsCustomerSpeechBubbleList)
        if (b) eng::Destroy(b->gameObject());
    goodsCustomerSpeechBubbleList.clear();
    // The tutorial's last step dims the shop again on the way back in.
    if (tutorialFadeObj) tutorialFadeObj->SetActive(MetaTutorialManager::IsStep(MetaTutorialManager::RETURN_MAIN_GAME));
    if (confettiEffect) confettiEffect->SetActive(false);
    if (addPointText) addPointText->gameObject()->SetActive(false);
}

void MetaUIManager::SetMetaPointText(int _point) {
    if (auto* t = TextOf(pointText)) t->SetText(std::to_string(_point));
}

// Reads the number back from the counter's own text, so a count-up starts from what the player
// sees. Text that does not begin with a number leaves v at 0.
int MetaUIManager::ShownPoint() const {
    const auto* t = dynamic_cast<const eng::Texted*>(pointText.Get());
    if (!t) return 0;
    int v = 0;
    const std::string& s = t->GetText();
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

void MetaUIManager::PlayAddMetaPointAnim() {
    isPlayVibe = true;
    // The callback holds a Ref and tests it, because the manager may be gone when the second is
    // over.
    const eng::Ref<MetaUIManager> self = this;
    eng::Tween::DelayedCall(1.0f, [self] {
        if (MetaUIManager* m = self.Get()) m->StartCountUp();
    }).SetTarget(gameObject());
}

// Shows the gain at once, then after half a second lifts it and runs the counter up to the
// balance. With 120 before and 150 now, the label reads +30 and the counter ends at 150. The
// counter starts from the displayed number, which need not equal the previous balance.
void MetaUIManager::StartCountUp() {
    const int balance = MetaGameSaveData::GetHaveMetaPoint();
    if (eng::Component* gain = addPointText.Get()) {
        gain->gameObject()->SetActive(true);
        auto* tint = dynamic_cast<eng::Colored*>(gain);
        if (tint) tint->SetColor(eng::Color::White());
        if (auto* t = TextOf(addPointText))
            t->SetText("+" + std::to_string(balance - MetaGameSaveData::GetPrevHaveMetaPoint()));
        eng::Vector3 p = gain->transform()->LocalPosition();
        // The label starts at -50 and heads for 20 below the counter: for a counter at y 100 that
        // is 80. The move lasts a second but the fade only half of one, so the label is invisible
        // before it arrives.
        p.y = -50;
        gain->transform()->SetLocalPosition(p);
        const float targetY = pointText ? pointText->transform()->LocalPosition().y - 20 : 0;
        eng::Tween::LocalMoveY(gain->transform(), targetY, 1.0f).SetDelay(0.5f).SetEase(eng::Ease::OutQuad);
        if (tint) eng::Tween::Alpha(tint, 0, 0.5f).From(1.0f).SetDelay(0.5f);
    }
    const eng::Ref<MetaUIManager> self = this;
    // Each value is cut to a whole number on the way, so OnComplete writes the exact balance at
    // the end.
    eng::Tween::Value(gameObject(), static_cast<float>(ShownPoint()), static_cast<float>(balance), 0.5f,
                      [self](float v) {
                          if (MetaUIManager* m = self.Get()) m->SetMetaPointText(static_cast<int>(v));
                      })
        .SetDelay(0.5f)
        .OnStart([self] {
            MetaUIManager* m = self.Get();
            if (!m) return;
            // One sound plays at once because the loop's first call comes 0.1 seconds later. The
            // loop has no end of its own; OnComplete or StopAddPointAnim stops it.
            m->PlaySeRateCountUp();
            m->countSound_ = eng::Tween::DelayedCall(0.1f, [self] {
                                 if (MetaUIManager* u = self.Get()) u->PlaySeRateCountUp();
                             })
                                 .SetLoops(-1)
                                 .SetTarget(m->gameObject());
        })
        .OnComplete([self, balance] {
            MetaUIManager* m = self.Get();
            if (!m) return;
            m->SetMetaPointText(balance);
            m->countSound_.Kill();
        });
    // Timed to start with the counter. isPlayVibe is tested when the delay ends, not when it is
    // set up, so a stop in between is respected.
    eng::Tween::DelayedCall(0.5f, [self] {
        MetaUIManager* m = self.Get();
        if (m && m->isPlayVibe && GameSaveData::IsPlayVibe()) VibrationManager::Vibration(-1, 1, true);
    }).SetTarget(gameObject());
}

void MetaUIManager::StopAddPointAnim() {
    eng::Tween::Kill(gameObject());
    if (addPointText) {
        eng::Tween::Kill(addPointText.Get());
        addPointText->gameObject()->SetActive(false);
    }
    if (AudioManager* a = AudioManager::Instance()) a->SeStop(AudioManager::SE_INDEX::RESULT_SCORE_UP);
    // A count cut short leaves a number in between on the counter, so the saved balance is written
    // directly.
    SetMetaPointText(MetaGameSaveData::GetHaveMetaPoint());
    isPlayVibe = false;
}

void MetaUIManager::PlaySeRateCountUp() {
    if (AudioManager* a = AudioManager::Instance()) a->SePlay(AudioManager::SE_INDEX::RESULT_SCORE_UP, false, 0, 0.4f, 1, 0);
}

void MetaUIManager::ShowSign(SignType _type, const eng::Vector3& _worldPos) {
    if (!ValidSign(_type)) return;
    eng::Sprite* sign = At(signSprites, _type);
    // A sign already active returns here, so repeated calls change nothing. The register's picture
    // is therefore chosen once per showing, and the sign must be hidden before it can change.
    if (!sign || sign->gameObject()->activeSelf()) return;
    signWorldPos[_type] = _worldPos;
    if (_type == SIGN_CAR_WASH_REGISTER)
        sign->SetSprite(MetaGameSaveData::GetNumberOfRemainingCustomers() > 0 ? SIGN_EXCLAMATION : SIGN_NO_CAR);
    sign->gameObject()->SetActive(true);
    // Placed at once, so the sign does not wait at its old spot for the next LateUpdate.
    PlaceSign(_type, StagePin::Views::Current());
}

void MetaUIManager::HideSign(SignType _type) {
    if (!ValidSign(_type)) return;
    if (eng::Sprite* sign = At(signSprites, _type)) sign->gameObject()->SetActive(false);
}

bool MetaUIManager::IsShowSign(SignType _type) const {
    const eng::Sprite* sign = (_type >= 0 && _type < SIGN_MAX_NUM) ? At(signSprites, _type) : nullptr;
    return sign && sign->gameObject()->activeSelf();
}

void MetaUIManager::ShowArrow(ArrowType _type, const eng::Vector3& _worldPos, bool _isHideAllArrow) {
    if (!ValidArrow(_type)) return;
    // Hiding everything also hides this arrow, so it takes the new point and restarts its bob.
    // Without the flag, an arrow already shown keeps its old point.
    if (_isHideAllArrow) HideAllArrow();
    eng::GameObject* arrow = At(arrowObjects, _type);
    if (!arrow || arrow->activeSelf()) return;
    arrowWorldPos[_type] = _worldPos;
    arrow->SetActive(true);
    PlaceArrow(_type, StagePin::Views::Current());
    if (arrow->transform()->ChildCount() > 0) {
        eng::Transform* bob = arrow->transform()->GetChild(0);
        eng::Vector3 p = bob->LocalPosition();
        // A bob killed midway leaves the child off its rest height. Left at -12, the next swing
        // would run between -12 and -30 instead of 0 and -30.
        p.y = 0;
        bob->SetLocalPosition(p);
        eng::Tween::LocalMoveY(bob, -30, 0.5f).SetEase(eng::Ease::InOutQuad).SetLoops(-1, eng::LoopType::PingPong);
        arrowBobbing_[_type] = true;
    }
}

void MetaUIManager::HideArrow(ArrowType _type) {
    if (!ValidArrow(_type)) return;
    eng::GameObject* arrow = At(arrowObjects, _type);
    if (!arrow) return;
    if (arrowBobbing_[_type] && arrow->transform()->ChildCount() > 0) eng::Tween::Kill(arrow->transform()->GetChild(0)->gameObject());
    arrowBobbing_[_type] = false;
    arrow->SetActive(false);
}

void MetaUIManager::HideAllArrow() {
    for (int i = 0; i < ARROW_MAX_NUM; ++i) HideArrow(static_cast<ArrowType>(i));
}

bool MetaUIManager::IsShowArrow(ArrowType _type) const {
    const eng::GameObject* arrow = (_type >= 0 && _type < ARROW_MAX_NUM) ? At(arrowObjects, _type) : nullptr;
    return arrow && arrow->activeSelf();
}

void MetaUIManager::ShowUpgradeGoodsShelfSpeechBubble(int _no, int _price) {
    for (auto& b : upgradeGoodsShelfSpeechBubbles)
        if (b) b->Hide();
    if (MetaSpeechBubble* b = At(upgradeGoodsShelfSpeechBubbles, _no)) b->Show(MetaSpeechBubble::MONEY, std::to_string(_price));
}

void MetaUIManager::HideUpgradeGoodsShelfSpeechBubble(int _no) {
    if (MetaSpeechBubble* b = At(upgradeGoodsShelfSpeechBubbles, _no)) b->Hide();
}

MetaSpeechBubble* MetaUIManager::CreateGoodsCustomerSpeechBubble() {
    MetaSpeechBubble* base = baseSpeechBubble.Get();
    if (!base) return nullptr;
    MetaSpeechBubble* bubble = eng::Instantiate(base, speechBubbleAnchor.Get());
    bubble->gameObject()->SetActive(true);
    goodsCustomerSpeechBubbleList.emplace_back(bubble);
    return bubble;
}

void MetaUIManager::DestroyGoodsCustomerSpeechBubble(MetaSpeechBubble* _speechBubble) {
    if (!_speechBubble) return;
    // Removed from the list first, so no entry points at a destroyed bubble.
    std::erase_if(goodsCustomerSpeechBubbleList, [&](const eng::Ref<MetaSpeechBubble>& b) { return b == _speechBubble; });
    eng::Destroy(_speechBubble->gameObject());
}

void MetaUIManager::PlayConfettiEffect() {
    if (AudioManager* a = AudioManager::Instance())
        for (float delay : {0.0f, 0.15f, 0.3f}) a->SePlay(AudioManager::SE_INDEX::CRACKER, false, 0, 0.6f, 1, delay);
    if (confettiEffect) confettiEffect->SetActive(true);
    for (auto& effect : confettiEffectList)
        if (effect) {
            effect->gameObject()->SetActive(true);
            effect->Play();
        }
}

// Follows the parent object and not the particles: within this class only OnEnable switches it
// off, so it stays true after the effects have run out.
bool MetaUIManager::IsPlayingConfetti() const { return confettiEffect && confettiEffect->activeSelf(); }

void MetaUIManager::PlaceOverStage(eng::Transform* _uiObject, const eng::Vector3& _worldPos) {
    PlaceOverStage(_uiObject, _worldPos, nullptr);
}

void MetaUIManager::PlaceOverStage(eng::Transform* _uiObject, const eng::Vector3& _worldPos, const eng::Camera* _camera) {
    // A temporary pin serves this one placement; signs, arrows and price bubbles keep a pin each
    // between frames.
    StagePin().Place(_uiObject, _worldPos, _camera);
}

void MetaUIManager::PlaceSign(int i, const StagePin::Views& views) {
    if (eng::Sprite* sign = At(signSprites, i)) signPins_[i].Place(sign->transform(), signWorldPos[i], views);
}

void MetaUIManager::PlaceArrow(int i, const StagePin::Views& views) {
    if (eng::GameObject* arrow = At(arrowObjects, i)) arrowPins_[i].Place(arrow->transform(), arrowWorldPos[i], views);
}

void MetaUIManager::LateUpdate() {
    const MetaStageManager* stage = MetaStageManager::Instance();
    const StagePin::Views views = StagePin::Views::Current();
    // The bubble list is scene data of no fixed length, so the pins are matched to it before they
    // are indexed.
    upgradeBubblePins_.resize(upgradeGoodsShelfSpeechBubbles.size());
    for (int i = 0; i < static_cast<int>(upgradeGoodsShelfSpeechBubbles.size()); ++i) {
        MetaSpeechBubble* bubble = upgradeGoodsShelfSpeechBubbles[i].Get();
        const MetaUpgradeGoodsShelf* spot = stage ? stage->UpgradeGoodsShelf(i) : nullptr;
        if (!bubble || !bubble->IsShow() || !spot) continue;
        const eng::Transform* at = spot->speechBubbleAnchor ? spot->speechBubbleAnchor.Get() : spot->transform();
        upgradeBubblePins_[i].Place(bubble->transform(), at->Position(), views);
    }
    for (int i = 0; i < SIGN_MAX_NUM; ++i)
        if (IsShowSign(static_cast<SignType>(i))) PlaceSign(i, views);
    if (IsShowSign(SIGN_CAR_WASH_BUTTON_0))
        if (auto* t = TextOf(numberOfCarsIconText)) {
            const CarWashManager* m = CarWashManager::Instance();
            const CarWasher* first = m ? m->Washer(0) : nullptr;
            // Without a lane manager or a first washer the sign prints 1.
            t->SetText(std::to_string(first ? first->washerNum : 1));
        }
    for (int i = 0; i < ARROW_MAX_NUM; ++i)
        if (IsShowArrow(static_cast<ArrowType>(i))) PlaceArrow(i, views);
}

}  // namespace game
