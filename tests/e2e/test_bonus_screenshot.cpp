// What a player sees of the bonus windows, checked on a few regions (see
// support/GameScreenshot.h): the login bonus over the title, the daily bonus
// with its first gift due, and the same row the next day with a tick.
#include <gtest/gtest.h>

#include "engine/platform/LocalClock.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/World.h"
#include "game/rewards/DailyBonus.h"
#include "game/rewards/GiftBoxManager.h"
#include "game/rewards/RewardTreasureManager.h"
#include "game/flow/ProfileScript.h"
#include "game/flow/TitleScene.h"
#include "game/save/GameSaveData.h"
#include "game/rewards/LoginBonus.h"
#include "support/GameScreenshot.h"

using namespace eng;

namespace {

class BonusScreenshotTest : public testing_support::GameScreenshotTest {
protected:
    static void SetUpTestSuite() { OpenWindow(270, 480); }
    void TearDown() override {
        LocalClock::Unpin();
        GameScreenshotTest::TearDown();
    }
};

using testing_support::Shot;

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace

TEST_F(BonusScreenshotTest, LoginAndDailyBonusWindows) {
    LocalClock::Pin({2026, 3, 14, 21, 30, 0});
    Prefs::SetString(game::LoginBonus::PREF_BEFORE_PLAY, "2026/03/11");
    BootToTitle();
    Frames(100);
    const Shot login = Render("login_bonus.png");
    auto* loginBonus = FindObjectOfType<game::LoginBonus>();
    ASSERT_NE(loginBonus, nullptr);
    EXPECT_TRUE(loginBonus->IsShow());
    loginBonus->ClickClose();

    auto* daily = FindObjectOfType<game::DailyBonus>();
    ASSERT_NE(daily, nullptr);
    daily->Show();
    Frames(30);
    const Shot due = Render("daily_bonus.png");
    daily->ClickOk();
    Frames(90);
    const Shot claimed = Render("daily_bonus_claimed.png");

    auto gold = [](const Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.5f; };
    auto white = [](const Color& c) { return Luma(c) > 0.85f; };
    // Login: the sky beside the window is dimmed; the panel is white; the coins
    // paid are written in gold under the chest.
    EXPECT_LT(Luma(login.AtInterface(20, 300)), 0.45f);
    EXPECT_GT(login.Share({200, 880, 350, 40}, white), 0.6f);
    EXPECT_GT(login.Share({420, 497, 150, 60}, gold), 0.15f);
    // Daily, due: the GET control is orange and the first card is framed in yellow.
    auto orange = [](const Color& c) { return c.r > 0.85f && c.g > 0.35f && c.g < 0.75f && c.b < 0.35f; };
    EXPECT_GT(due.Share({290, 667 - 448 - 40, 170, 80}, orange), 0.3f);
    auto yellow = [](const Color& c) { return c.r > 0.85f && c.g > 0.75f && c.b < 0.45f; };
    const float firstX = 375 - 225, firstY = 667 + 295;
    EXPECT_GT(due.Share({firstX - 75, firstY + 76, 150, 8}, yellow), 0.3f);
    // Claimed: the first card is shaded grey and the GET control is gone.
    EXPECT_LT(Luma(claimed.AtInterface(firstX - 40, firstY - 50)), Luma(due.AtInterface(firstX - 40, firstY - 50)) - 0.1f);
    EXPECT_LT(claimed.Share({290, 667 - 448 - 40, 170, 80}, orange), 0.05f);
}

TEST_F(BonusScreenshotTest, GiftBoxesAndTheTreasureBox) {
    LocalClock::Pin({2026, 3, 14, 12, 0, 0});
    Prefs::SetString("PREF_NEXT_PRESENT_DAY_TIME", "2999/01/01 00:00:00");
    Prefs::SetInt("PREF_HIGH_LEVEL", 4);
    game::GameSaveData::SetPlayMiniGameLevel(4);  // no mini-game offer in the way
    Prefs::SetFloat("PREF_TREASURE_GAUGE", 60);
    BootToTitle();
    auto* gifts = FindObjectOfType<game::GiftBoxManager>();
    auto* treasure = FindObjectOfType<game::RewardTreasureManager>();
    ASSERT_NE(gifts, nullptr);
    ASSERT_NE(treasure, nullptr);

    gifts->Show();
    Frames(10);
    const Shot closed = Render("gift_boxes.png");
    gifts->ClickGiftBox(0);
    gifts->ClickGiftBox(4);
    Frames(140);
    const Shot opened = Render("gift_boxes_opened.png");
    gifts->ClickNextButton();

    treasure->Show();
    Frames(30);  // the gauge still shows 60 %
    const Shot filling = Render("treasure_filling.png");
    Frames(110);
    const Shot prize = Render("treasure_opened.png");

    // Boxes: red gift boxes in the grid; an opened one leaves its gold coin label.
    auto red = [](const Color& c) { return c.r > 0.7f && c.g < 0.45f && c.b < 0.45f; };
    const float boxX = 375 - 190, boxY = 667 + 40 + 190;
    EXPECT_GT(closed.Share({boxX - 50, boxY - 50, 100, 100}, red), 0.2f);
    EXPECT_LT(opened.Share({boxX - 50, boxY - 50, 100, 100}, red), 0.05f);
    auto gold = [](const Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.5f; };
    EXPECT_GT(opened.Share({boxX - 60, boxY - 80, 120, 140}, gold), 0.1f);
    // Treasure: while it fills, no next control; opened, the gold words and the
    // green next control stand under the prize.
    auto green = [](const Color& c) { return c.g > c.r + 0.15f && c.g > c.b + 0.1f; };
    const Rect next{375 - 120, 667 - 320 - 40, 240, 80};
    EXPECT_LT(filling.Share(next, green), 0.05f);
    EXPECT_GT(prize.Share(next, green), 0.3f);
    EXPECT_GT(prize.Share({375 - 180, 667 + 40 - 210 - 25, 360, 50}, gold), 0.1f);
}

TEST_F(BonusScreenshotTest, ProfilePanelAndItsFlagGrid) {
    LocalClock::Pin({2026, 3, 14, 12, 0, 0});
    Prefs::SetString("PREF_NEXT_PRESENT_DAY_TIME", "2999/01/01 00:00:00");
    Prefs::SetInt(game::TitleScene::PREF_OPEN_PROFILE, 1);
    game::GameSaveData::SetPlayerName("Mika", false);
    game::GameSaveData::SetPlayerCountry(3, false);
    BootToTitle();
    const Shot title = Render("title_profile_control.png");
    auto* t = FindObjectOfType<game::TitleScene>();
    ASSERT_NE(t, nullptr);
    t->ClickProfileButton();
    Frames(5);
    const Shot panel = Render("profile.png");
    t->profileObj->ClickNationalFlag();
    Frames(5);
    const Shot grid = Render("profile_flags.png");

    // The title's profile control: a blue button left of the belt.
    auto blue = [](const Color& c) { return c.b > c.r + 0.25f && c.b > 0.6f; };
    EXPECT_GT(title.Share({375 - 290 - 40, 667 - 40, 80, 80}, blue), 0.2f);
    // The panel: the name field is blue with white letters; the backdrop dims the sky.
    EXPECT_GT(panel.Share({375 - 200, 667 + 150 - 40, 400, 80}, blue), 0.3f);
    EXPECT_GT(panel.Share({375 - 60, 667 + 152 - 15, 120, 30}, [](const Color& c) { return Luma(c) > 0.9f; }), 0.05f);
    EXPECT_LT(Luma(panel.AtInterface(20, 300)), 0.45f);
    // The grid: a yellow frame around the chosen flag (the fourth of the top row).
    auto yellow = [](const Color& c) { return c.r > 0.85f && c.g > 0.75f && c.b < 0.45f; };
    const float fx = 375 + (3 - 2.5f) * 104, fy = 667 - 20 + 1.5f * 88;
    EXPECT_GT(grid.Share({fx - 60, fy + 28, 120, 20}, yellow), 0.15f);
    EXPECT_LT(grid.Share({fx - 164, fy + 28, 120, 20}, yellow), 0.05f);
}
