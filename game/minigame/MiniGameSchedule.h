// When the title offers a mini-game, and which one: every third cleared level
// (counted from the level of the last mini-game), the types in turn, so that a
// player meets every one of them. The turn is the saved selected mini-game.
#pragma once

namespace game {

class MiniGameSchedule {
public:
    MiniGameSchedule() = delete;

    // Cleared levels between two offers.
    static constexpr int OFFER_INTERVAL = 3;

    // True when at least OFFER_INTERVAL levels have been cleared since the last
    // mini-game (or since the start, for a player who has never had one).
    static bool IsOfferDue();
    // The type after `type` in the rotation.
    static int NextType(int type);
    // The player turned the offer down: the next one comes OFFER_INTERVAL
    // levels later, with the same type. Saved at once.
    static void Decline();
};

}  // namespace game
