// The mini-game offer: a window over the title with a picture of the offered
// type and its turning afterglow. Play starts the mini-game; no-thanks goes
// back to the title. It opens by itself when the title stands clear and an
// offer is due (MiniGameSchedule); while it is up the main stage ignores
// touches.
#pragma once

#include <random>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "game/core/SingletonCustom.h"
#include "game/flow/SceneManager.h"

namespace game {

class MiniGameCheckManager : public SingletonCustom<MiniGameCheckManager> {
public:
    // Scene data.
    eng::Ref<eng::GameObject> rootObj;
    eng::Ref<eng::GameObject> rewardButton, playButton, rewardFade, noThanksButton;
    eng::Ref<eng::Transform> afterglow;
    eng::Ref<eng::Sprite> screenSpriteRenderer;
    std::vector<std::string> screenSprites;
    // The offered type's name (any text component).
    eng::Ref<eng::Component> typeText;
    // Seconds before the no-thanks button shows.
    float noThanksDelay = 1.5f;
    // Turning speed of the afterglow, degrees per second.
    float afterglowSpeed = -20.0f;

    void Show();
    void Init();
    bool IsShow() const { return rootObj && rootObj->activeSelf(); }
    void Hide();
    void ClickPlayButton();
    void ClickRewardButton();
    void CompleteRewardedVideo(bool _success);
    void ClickNoThanksButton();

    // Whether the title stands clear for the offer: the title controls are up,
    // no window, dialog or fade is in front.
    static bool TitleIsClear();
    // The way back to the title after the offer (declined, or the mini-game
    // played). The title prepares its level again; the game's random draws are
    // put back to where they stood before the title prepared it the first
    // time (as the level's result closed), so the level is prepared the same
    // way and a visit to the mini-games changes nothing of the main stage.
    static void ReturnToTitle();

    // Looks at the title before the frame's other players do, so a title that
    // is due an offer shows it before anyone acts on the title.
    int ExecutionOrder() const override { return -20; }

protected:
    void Awake() override;
    void Update() override;

private:
    void CloseLayer(SceneManager::LayerCloseType type);
    void PopLayer();
    bool layerPushed_ = false;
    static inline std::mt19937_64 stageDraws_;
    static inline bool stageDrawsKept_ = false;
};

}  // namespace game
