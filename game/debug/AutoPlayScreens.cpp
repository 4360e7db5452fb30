// The screen players of --autoplay, asked in this order each frame. A screen that
// opens over another (a dialog over a shop) comes before it.
#include "game/debug/AutoPlayScreen.h"
#include "game/debug/autoplay/DailyBonusAutoPlay.h"
#include "game/debug/autoplay/DebugAutoPlay.h"
#include "game/debug/autoplay/GiftBoxAutoPlay.h"
#include "game/debug/autoplay/LoginBonusAutoPlay.h"
#include "game/debug/autoplay/MetaGameAutoPlay.h"
#include "game/debug/autoplay/MiniGameAutoPlay.h"
#include "game/debug/autoplay/ProfileAutoPlay.h"
#include "game/debug/autoplay/SkinShopAutoPlay.h"
#include "game/debug/autoplay/TreasureAutoPlay.h"

namespace game {

std::vector<std::shared_ptr<AutoPlayScreen>> MakeAutoPlayScreens() {
    std::vector<std::shared_ptr<AutoPlayScreen>> screens;
    // One line per screen player: screens.push_back(std::make_shared<SkinShopAutoPlay>());
    screens.push_back(std::make_shared<MiniGameAutoPlay>());
    screens.push_back(std::make_shared<LoginBonusAutoPlay>());
    screens.push_back(std::make_shared<DailyBonusAutoPlay>());
    screens.push_back(std::make_shared<ProfileAutoPlay>());
    screens.push_back(std::make_shared<SkinShopAutoPlay>());
    screens.push_back(std::make_shared<GiftBoxAutoPlay>());
    screens.push_back(std::make_shared<TreasureAutoPlay>());
    screens.push_back(std::make_shared<MetaGameAutoPlay>());
    screens.push_back(std::make_shared<DebugAutoPlay>());
    return screens;
}

}  // namespace game
