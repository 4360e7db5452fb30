/*
 * Shared helpers that tolerate absence: an empty reference, a component that is not Texted or a
 * manager without an instance makes the call do nothing, and VideoAvailable then answers false.
 */
#include "game/rewards/RewardControls.h"

#include "engine/scene/Texted.h"
#include "game/core/AudioManager.h"
#include "game/flow/AdManager.h"

namespace game::rewards {

void SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
    if (eng::GameObject* g = go.Get()) g->SetActive(active);
}

void SetText(const eng::Ref<eng::Component>& label, const std::string& text) {
    if (auto* t = dynamic_cast<eng::Texted*>(label.Get())) t->SetText(text);
}

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(AudioManager::SE_INDEX::BUTTON_COMMON);
}

bool VideoAvailable() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->IsRewardedVideoAvailable();
}

}  // namespace game::rewards
