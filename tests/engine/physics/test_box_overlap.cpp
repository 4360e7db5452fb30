// The quick overlap test that box triggers use instead of Bullet's contact
// points must say "touching" exactly when Bullet's box-box detector finds
// the boxes penetrating.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include <random>

#include "engine/internal/physics/PhysicsInternal.h"

namespace {

using eng::physics_detail::BoxesOverlap;

// Bullet's answer: the detector reports a point of negative distance.
bool BulletPenetrates(const btTransform& a, const btVector3& ha, const btTransform& b, const btVector3& hb) {
    btBoxShape sa(ha), sb(hb);
    btBoxBoxDetector detector(&sa, &sb);
    btDiscreteCollisionDetectorInterface::ClosestPointInput in;
    in.m_transformA = a;
    in.m_transformB = b;
    struct Result final : btDiscreteCollisionDetectorInterface::Result {
        bool hit = false;
        void setShapeIdentifiersA(int, int) override {}
        void setShapeIdentifiersB(int, int) override {}
        void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override { hit |= depth < 0; }
    } result;
    detector.getClosestPoints(in, result, nullptr);
    return result.hit;
}

btTransform Pose(float x, float y, float z, float yawDeg = 0, float pitchDeg = 0, float rollDeg = 0) {
    btQuaternion q;
    q.setEulerZYX(rollDeg * SIMD_RADS_PER_DEG, yawDeg * SIMD_RADS_PER_DEG, pitchDeg * SIMD_RADS_PER_DEG);
    return btTransform(q, btVector3(x, y, z));
}

TEST(BoxOverlapTest, ChosenCases) {
    const btVector3 unit(0.5f, 0.5f, 0.5f);
    struct Case {
        const char* what;
        btTransform b;
        btVector3 hb;
        bool overlap;
    } cases[] = {
        {"same place", Pose(0, 0, 0), unit, true},
        {"faces just apart", Pose(1.001f, 0, 0), unit, false},
        {"faces a little inside", Pose(0.99f, 0, 0), unit, true},
        {"far along z", Pose(0, 0, 5), unit, false},
        {"inside a big box", Pose(0.2f, -0.1f, 0.3f), btVector3(4, 4, 4), true},
        {"turned 45, corner short of the face", Pose(1.25f, 0, 0, 45), unit, false},
        {"turned 45, corner through the face", Pose(1.15f, 0, 0, 45), unit, true},
        {"thin plate over a thin plate", Pose(0, 0.05f, 0), btVector3(2, 0.02f, 2), false},
        {"thin plate through a thin plate", Pose(0, 0.03f, 0, 10), btVector3(2, 0.02f, 2), true},
    };
    for (const Case& c : cases) {
        const btVector3 ha = std::string(c.what).find("plate") != std::string::npos ? btVector3(2, 0.02f, 2) : unit;
        EXPECT_EQ(BoxesOverlap(Pose(0, 0, 0), ha, c.b, c.hb), c.overlap) << c.what;
        EXPECT_EQ(BulletPenetrates(Pose(0, 0, 0), ha, c.b, c.hb), c.overlap) << c.what << " (Bullet)";
        // Either way round.
        EXPECT_EQ(BoxesOverlap(c.b, c.hb, Pose(0, 0, 0), ha), c.overlap) << c.what << " (swapped)";
    }
}

// Random poses and sizes also bring the pairs that only a cross axis of two
// edges separates.
TEST(BoxOverlapTest, AgreesWithBulletOnRandomBoxes) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-1.5f, 1.5f), size(0.05f, 1.2f), angle(-180, 180);
    int overlapping = 0, disagreeing = 0;
    for (int i = 0; i < 4000; ++i) {
        const btTransform a = Pose(pos(rng), pos(rng), pos(rng), angle(rng), angle(rng), angle(rng));
        const btTransform b = Pose(pos(rng), pos(rng), pos(rng), angle(rng), angle(rng), angle(rng));
        const btVector3 ha(size(rng), size(rng), size(rng)), hb(size(rng), size(rng), size(rng));
        const bool ours = BoxesOverlap(a, ha, b, hb);
        overlapping += ours;
        if (ours == BulletPenetrates(a, ha, b, hb)) continue;
        // A disagreement may only be a boundary case: a hair smaller and a
        // hair larger, the two tests must agree again.
        const btVector3 hair(1e-3f, 1e-3f, 1e-3f);
        EXPECT_EQ(BoxesOverlap(a, ha - hair, b, hb - hair), BulletPenetrates(a, ha - hair, b, hb - hair)) << i;
        EXPECT_EQ(BoxesOverlap(a, ha + hair, b, hb + hair), BulletPenetrates(a, ha + hair, b, hb + hair)) << i;
        ++disagreeing;
    }
    // The draw covers both answers well.
    EXPECT_GT(overlapping, 800);
    EXPECT_LT(overlapping, 3200);
    EXPECT_LE(disagreeing, 4);
}

}  // namespace
