// The showcase's interface, played and seen: the PLAY button answers a real
// touch through the interface camera, and a rendered frame shows the panel,
// the masked progress bar and the button where the layout puts them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "content/GameContent.h"
#include "content/showcase/ShowcaseInterface.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "support/Headless.h"

using namespace eng;
using testing_support::HeadlessTest;
using testing_support::TempDir;

namespace {

// The default 450 x 800 window shows the 750 x 1334 layout at 800 / 1334.
Vector2 ScreenOf(Vector2 native) { return native * (800.0f / 1334.0f); }

Label* FindLabel(const char* name) {
    for (Label* l : World::Current()->FindObjectsOfType<Label>())
        if (l->gameObject()->name() == name) return l;
    return nullptr;
}

}  // namespace

class ShowcaseInterfaceTest : public HeadlessTest {};

TEST_F(ShowcaseInterfaceTest, PlayButtonPaysCoinsIntoTheCounter) {
    content::RegisterGameContent();
    ASSERT_TRUE(world().LoadSceneNow(content::kShowcaseScene));
    Frames(2);
    Label* coins = FindLabel("CoinText");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->text(), "1,250");
    const Vector2 play = ScreenOf({375, 110});
    InputScript::BeginTouch(1, play);
    Frames(1);
    InputScript::EndTouch(1, play);
    Frames(30);
    EXPECT_EQ(coins->text(), "1,350");
}

TEST(ShowcaseInterfaceScreenshot, PanelBarAndButtonAreDrawnOverTheBelt) {
    TempDir dir;
    const auto png = dir.path() / "ui.png";
    const std::string err = (dir.path() / "stderr.txt").string();
    const std::string cmd = "env SDL_VIDEODRIVER=offscreen '" CRUSHLINE_BINARY "' --data-dir '" + dir.path().string() +
                            "' --scene Scene_Showcase --screenshot '" + png.string() + "' --frames 10 >/dev/null 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream in(err);
        const std::string why((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (why.find("GL") != std::string::npos) GTEST_SKIP() << "no usable GL context here: " << why.substr(0, 200);
        FAIL() << why;
    }
    auto shot = Texture2D::Load(png);
    ASSERT_TRUE(shot);
    auto at = [&](Vector2 native) {
        const Vector2 p = ScreenOf(native);
        return shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The cream panel, away from its text.
    const Color panel = at({130, 1030});
    EXPECT_GT(panel.r, 0.9f);
    EXPECT_GT(panel.g, 0.85f);
    EXPECT_GT(panel.b, 0.7f);
    // The bar: green where it is filled, the dark track where the mask hides it.
    const Color filled = at({200, 940});
    EXPECT_GT(filled.g, filled.r + 0.2f);
    EXPECT_GT(filled.g, filled.b + 0.2f);
    const Color hidden = at({560, 940});
    EXPECT_LT(hidden.g, 0.45f);
    EXPECT_LT(std::fabs(hidden.g - hidden.r), 0.15f);  // no green left
    // The green button, beside its caption.
    const Color button = at({230, 110});
    EXPECT_GT(button.g, button.r + 0.2f);
}
