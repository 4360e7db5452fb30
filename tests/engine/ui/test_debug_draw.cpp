// Debug drawing: what a frame asked for becomes one mesh of screen pixels (panels,
// text, world lines seen through a camera, cut at its near plane), gone again the
// next frame; with drawing off (headless) nothing is kept.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/DebugDraw.h"
#include "support/Headless.h"

using namespace eng;

namespace {

class DebugDrawTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        GameObject* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        DebugDraw::SetEnabled(true);
    }
    void TearDown() override {
        DebugDraw::SetEnabled(false);
        HeadlessTest::TearDown();
    }
    size_t Vertices() {
        const Mesh* m = DebugDraw::Current()->mesh();
        return m ? m->vertices().size() : 0;
    }
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(DebugDrawTest, AFramesCallsBecomeOneScreenMeshThatLastsOneFrame) {
    DebugDraw::Rect({10, 20, 30, 40}, Color::White());
    Frames(1);
    ASSERT_EQ(Vertices(), 4u);
    const Mesh* m = DebugDraw::Current()->mesh();
    Vector3 lo(1e9f), hi(-1e9f);
    for (const Vector3& v : m->vertices()) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    EXPECT_EQ(lo, Vector3(10, 20, 0));
    EXPECT_EQ(hi, Vector3(40, 60, 0));

    // Two letters, two quads; a space draws nothing but moves the pen.
    const float w = DebugDraw::Text({100, 700}, "A B", 20, Color::White());
    EXPECT_GT(w, 20.0f);
    Frames(1);
    EXPECT_EQ(Vertices(), 8u);
    for (const Vector3& v : DebugDraw::Current()->mesh()->vertices()) {
        EXPECT_GE(v.x, 99.0f);
        EXPECT_LE(v.x, 100.0f + w + 1.0f);
        EXPECT_LE(v.y, 701.0f);
        EXPECT_GE(v.y, 700.0f - 20.0f * 1.3f);
    }

    Frames(1);
    EXPECT_EQ(DebugDraw::Current()->mesh(), nullptr) << "nothing asked for, nothing drawn";

    DebugDraw::SetEnabled(false);
    DebugDraw::Rect({0, 0, 5, 5}, Color::White());
    Frames(1);
    EXPECT_EQ(DebugDraw::Current()->mesh(), nullptr);
}

TEST_F(DebugDrawTest, WorldLinesAreSeenThroughTheCameraAndCutAtItsNearPlane) {
    const Vector3 a(0, 0, 10), b(1, 0, 10);
    DebugDraw::Line(a, b, Color::White(), 2.0f);
    DebugDraw::Line({0, 0, -5}, {1, 0, -3}, Color::White());  // behind the camera
    Frames(1);
    ASSERT_EQ(Vertices(), 4u);
    const Vector3 sa = camera->WorldToScreenPoint(a), sb = camera->WorldToScreenPoint(b);
    const auto& v = DebugDraw::Current()->mesh()->vertices();
    // The quad runs from one end to the other, two pixels wide.
    EXPECT_NEAR(std::min(v[0].x, v[2].x), sa.x, 0.01f);
    EXPECT_NEAR(std::max(v[0].x, v[2].x), sb.x, 0.01f);
    EXPECT_NEAR(std::abs(v[0].y - v[1].y), 2.0f, 0.01f);

    // From behind the camera to in front of it: only the part in front is drawn.
    DebugDraw::Line({0, 0.5f, -5}, {0, 0.5f, 5}, Color::White());
    Frames(1);
    ASSERT_EQ(Vertices(), 4u);
    for (const Vector3& p : DebugDraw::Current()->mesh()->vertices())
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.y) < 1e5f) << p.y;

    // A box is twelve edges.
    DebugDraw::WireBox(Matrix4(1.0f), {0, 0, 10}, {1, 1, 1}, Color::White());
    Frames(1);
    EXPECT_EQ(Vertices(), 12u * 4u);
}
