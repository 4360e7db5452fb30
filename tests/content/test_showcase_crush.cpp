// The showcase's stamp reaches the boxes through real trigger contacts: each
// stroke flattens what is under it, once, with a crunch.
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/showcase/Showcase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/Headless.h"

using namespace eng;

class ShowcaseCrushTest : public testing_support::HeadlessTest {};

TEST_F(ShowcaseCrushTest, StrokesFlattenBoxesThroughTheirTriggers) {
    content::RegisterGameContent();
    ASSERT_TRUE(world().LoadSceneNow(content::kShowcaseScene));
    AudioSystem* audio = world().GetService<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    auto flatBoxes = [&] {
        int n = 0;
        for (GameObject* root : world().Roots())
            if (root->name() == "Box" && root->transform()->LocalScale().y < 0.5f) ++n;
        return n;
    };
    EXPECT_EQ(flatBoxes(), 0);
    const uint64_t shots = audio->OneShotCount();
    Frames(static_cast<int>(content::kShowcaseStrokeSeconds * 60) * 3);
    // Three strokes: at least one box flattened, each with its crunch.
    const int flat = flatBoxes();
    EXPECT_GE(flat, 1);
    EXPECT_GE(audio->OneShotCount() - shots, static_cast<uint64_t>(flat));
}
