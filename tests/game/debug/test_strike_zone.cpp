// The autoplayer's quick clearing of the belt must never clear an object the
// exact test would find under the strike: that would change when it taps.
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/debug/StrikeZone.h"
#include "support/Headless.h"

using namespace game;
using eng::Vector3;

namespace {

class StrikeZoneTest : public testing_support::HeadlessTest {};

// Boxes turned, scaled and moved at random, under a turned, scaled parent;
// zones whose edges sit a hair inside or outside the box's exact edges (some
// nearer than the quick test's margin, some beyond it), where a quick test that
// is too bold would clear a box it must not.
TEST_F(StrikeZoneTest, TheQuickTestClearsOnlyWhatTheExactTestMisses) {
    std::mt19937 rng(15);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    eng::Transform* parent = eng::GameObject::Create("Belt")->transform();
    auto* box = eng::GameObject::Create("Object", parent)->AddComponent<eng::BoxCollider>();
    for (int i = 0; i < 3000; ++i) {
        parent->SetLocalPosition({uniform(-50, 50), uniform(-5, 5), uniform(-50, 50)});
        parent->SetLocalEulerAngles({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
        parent->SetLocalScale(Vector3(uniform(0.2f, 3)));
        box->transform()->SetLocalPosition({uniform(-3, 3), uniform(-3, 3), uniform(-3, 3)});
        box->transform()->SetLocalEulerAngles({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
        box->transform()->SetLocalScale({uniform(0.1f, 4), uniform(0.1f, 4), uniform(0.1f, 4)});
        box->size = {uniform(-2, 2), uniform(0.01f, 2), uniform(0.01f, 2)};
        box->center = {uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
        const eng::Bounds b = box->bounds();
        const float lead = uniform(-0.5f, 0.5f);
        // Each of the four edges the test looks at, met within a few rounding steps.
        for (int edge = 0; edge < 4; ++edge) {
            // Every other edge within a few rounding steps, the rest around the margin.
            const float step = (i + edge) % 2 ? 1e-3f : 4e-7f;
            const float hair = uniform(-step, step) * (1 + glm::length(b.center) + glm::length(b.extents));
            eng::Bounds zone{b.center + Vector3(uniform(-1, 1), 0, uniform(-1, 1)), Vector3(uniform(0.1f, 3), 1, uniform(0.1f, 3))};
            switch (edge) {
                case 0: zone.center.x = b.max().x + zone.extents.x + hair; break;
                case 1: zone.center.x = b.min().x - zone.extents.x + hair; break;
                case 2: zone.center.z = b.max().z + lead + zone.extents.z + hair; break;
                case 3: zone.center.z = b.min().z - zone.extents.z + hair; break;
            }
            if (SurelyMissesStrike(*box, zone, lead)) {
                ASSERT_FALSE(UnderStrike(b, zone, lead)) << "trial " << i << " edge " << edge;
            }
        }
        // And far away it does clear.
        const eng::Bounds far{b.center + Vector3(b.extents.x + 10, 0, 0), Vector3(1)};
        EXPECT_TRUE(SurelyMissesStrike(*box, far, lead));
    }
}

TEST_F(StrikeZoneTest, ASwitchedOffBoxIsLeftToTheExactTest) {
    auto* box = eng::GameObject::Create("Object")->AddComponent<eng::BoxCollider>();
    box->transform()->SetPosition({100, 0, 0});
    box->SetEnabled(false);
    const eng::Bounds zone{{0, 0, 0}, {1, 1, 1}};
    EXPECT_FALSE(SurelyMissesStrike(*box, zone, 0));
    // Its bounds are empty at the origin, inside the zone.
    EXPECT_TRUE(UnderStrike(box->bounds(), zone, 0));
}

}  // namespace
