// The game's first frames as a player sees them, from the boot to the title:
// every frame shows the loading screen or the title over the stage and never a
// window the game keeps hidden, and the title needs neither the big picture
// atlas nor the shop's items (they wait for the screens that show them).
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpriteCollection.h"
#include "game/flow/TitleScene.h"
#include "support/GameScreenshot.h"

namespace {

class StartScreenshotTest : public testing_support::GameScreenshotTest {
protected:
    static void SetUpTestSuite() { OpenWindow(450, 800); }
};

// The loading screen's warm backdrop and the title's sky are both light; a
// hidden window's shade over them is not.
bool Light(const eng::Color& c) { return c.r + c.g + c.b > 2.0f; }

bool Decoded(const char* atlas) {
    const auto a = eng::SpriteCollection::Load(atlas);
    return a && a->texture() && a->texture()->WasDecoded();
}

}  // namespace

TEST_F(StartScreenshotTest, EveryFrameUpToTheTitleShowsOnlyWhatIsOpen) {
    content::RegisterGameContent();
    ASSERT_TRUE(app->Boot(content::kBootScene));
    int frame = 0;
    for (; frame < 60 && !game::TitleScene::AcceptsTap(); ++frame) {
        Frames(1);
        const testing_support::Shot shot = Render(("start_" + std::to_string(frame) + ".png").c_str());
        // At the left edge above the middle: backdrop or sky in every frame.
        EXPECT_GT(shot.Share({20, 820, 60, 100}, Light), 0.9f) << "frame " << frame + 1;
    }
    ASSERT_TRUE(game::TitleScene::AcceptsTap()) << "no title after " << frame << " frames";
    Frames(30);
    Render("start_title.png");
    EXPECT_TRUE(Decoded("ui_start"));
    for (const char* big : {"ui_pictures", "ui_items"}) EXPECT_FALSE(Decoded(big)) << big;
}
