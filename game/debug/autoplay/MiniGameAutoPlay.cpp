/*
 * Plays the mini-games a little per call, without blocking: Play looks at what is showing now and
 * hands over to the offer, the run or the result step. Each step returns at once and picks up on a
 * later call from the times and flags kept in the members. The run step sets up a strategy and
 * clears those flags when a new run begins, and the result step relies on the type it noted.
 */
#include "game/debug/autoplay/MiniGameAutoPlay.h"

#include <cstdio>
#include <string>

#include "game/debug/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/MiniGameCheckManager.h"
#include "game/minigame/MiniGameResultManager.h"
#include "game/minigame/MiniGameScene.h"

namespace game {

namespace {
// Seconds a player looks at the offer, and at the result until the coins have counted up.
constexpr double kOfferLook = 0.6;
constexpr double kResultWatch = 3.8;
}  // namespace

std::string MiniGameAutoPlay::FormatResult(const char* type, bool perfect, int done, int all, int coins, float seconds) {
    // A longer line is cut at 199 characters and still ends properly.
    char line[200];
    std::snprintf(line, sizeof line, "minigame: %s %s %d/%d +%d coins in %.1f s", type, perfect ? "perfect" : "continued",
                  done, all, coins, seconds);
    return line;
}

bool MiniGameAutoPlay::InFront(AutoPlayer&) {
    // A build or a test without the mini-games has nothing here.
    if (!MiniGameScene::Current()) return false;
    // The offer shows before the game state turns to MINIGAME, so it is checked first.
    if (const MiniGameCheckManager* offer = MiniGameCheckManager::Instance(); offer && offer->IsShow()) return true;
    const GameManager* gm = GameManager::Instance();
    return gm && gm->CurrentState() == GameManager::MINIGAME;
}

void MiniGameAutoPlay::Play(AutoPlayer& player) {
    const MiniGameCheckManager* offer = MiniGameCheckManager::Instance();
    if (offer && offer->IsShow()) return PlayOffer(player);
    // With the offer gone its time is forgotten, so the next offer gets its own full look.
    offerSeen_ = -1;
    const MiniGameScene* scene = MiniGameScene::Instance();
    if (!scene) return;
    if (scene->CurrentState() == MiniGameScene::PLAY) return PlayRun(player);
    if (scene->CurrentState() == MiniGameScene::RESULT) return PlayResult(player);
}

void MiniGameAutoPlay::PlayOffer(AutoPlayer& player) {
    const MiniGameCheckManager* offer = MiniGameCheckManager::Instance();
    if (offerSeen_ < 0) offerSeen_ = AutoPlayer::Now();
    if (AutoPlayer::Now() - offerSeen_ < kOfferLook || !offer->playButton || !offer->playButton->activeInHierarchy()) return;
    player.Tap(offer->playButton.Get());
    // The stamp lies in the future, so an offer still showing is tapped again after 1.0 + 0.6 =
    // 1.6 s at the earliest.
    offerSeen_ = AutoPlayer::Now() + 1.0;  // the press takes a moment to arrive
}

void MiniGameAutoPlay::PlayRun(AutoPlayer& player) {
    MiniGameScene* scene = MiniGameScene::Instance();
    MiniGameBase* game = scene->CurrentGame();
    if (!game) return player.Fail("no mini-game field for the selected type");
    // A changed count means a new run, even of the same type. The strategy is made anew because
    // some carry memory, such as the last place or row.
    if (shownRun_ != scene->showCount) {
        shownRun_ = scene->showCount;
        playedType_ = MiniGameScene::SelectedType();
        strategy_ = MakeMiniGameStrategy(playedType_);
        gestures_.Clear();
        said_ = false;
        resultSeen_ = -1;
    }
    if (!strategy_) return player.Fail(std::string("no autoplay strategy for ") + MiniGameScene::TypeName(playedType_));
    if (scene->RunSeconds() > runTimeout)
        return player.Fail(std::string("a mini-game did not end: ") + MiniGameScene::TypeName(playedType_));
    // A plan is asked for only once the queue is empty, so the strategy sees the field as its last
    // gestures left it.
    if (gestures_.Empty()) strategy_->Plan(*game, gestures_);
    gestures_.Play(player);
}

void MiniGameAutoPlay::PlayResult(AutoPlayer& player) {
    // A drag the run's end cut short is let go.
    gestures_.Clear();
    player.TouchUp();
    const MiniGameScene* scene = MiniGameScene::Instance();
    const MiniGameResultManager* result = MiniGameResultManager::Instance();
    if (!result) return;
    if (!said_) {
        const MiniGameBase* game = scene->miniGameObj[playedType_].Get();
        player.Say(FormatResult(MiniGameScene::TypeName(playedType_), result->isPerfect, game ? game->score : 0,
                                scene->allObjectNum, result->getPointNum, scene->RunSeconds()));
        said_ = true;
        resultSeen_ = AutoPlayer::Now();
    }
    if (AutoPlayer::Now() - resultSeen_ < kResultWatch) return;
    if (result->nextButton && result->nextButton->activeInHierarchy()) {
        player.Tap(result->nextButton.Get());
        // The next tap could come only after 10 + 3.8 = 13.8 s.
        resultSeen_ = AutoPlayer::Now() + 10;  // once
    }
}

}  // namespace game
