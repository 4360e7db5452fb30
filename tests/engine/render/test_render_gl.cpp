// The renderer on a real GL context: a hidden window on SDL's offscreen driver
// (EGL, no display needed), read back with glReadPixels. Skipped only when no GL
// context can be made on this machine at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/showcase/Showcase.h"
#include "engine/app/WindowBackend.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/util/ParticleScaling.h"
#include "support/Headless.h"
#include "support/OffscreenWindow.h"

using namespace eng;

namespace {

struct Frame {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    Color At(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return Color::Bytes(p[0], p[1], p[2], p[3]);
    }
    // The mean colour of a (2r+1) square around a pixel.
    Color Around(int x, int y, int r = 2) const {
        Color sum(0, 0, 0, 0);
        int n = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx, ++n) sum = sum + At(x + dx, y + dy);
        return sum * (1.0f / n);
    }
};

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

void ExpectColorNear(const Color& got, const Color& want, float tol, const char* what) {
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
}

class RenderGlTest : public testing_support::HeadlessTest {
protected:
    static void SetUpTestSuite() {
        window_ = testing_support::OpenOffscreenWindow(270, 480, &error_);
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no GL context can be made here: " << error_;
        HeadlessTest::SetUp();
        Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
    }
    void TearDown() override {
        if (!window_) return;
        HeadlessTest::TearDown();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
    Frame Render() {
        window_->renderer().Render();
        Frame f;
        f.px = window_->ReadPixels(f.w, f.h);
        return f;
    }
    // An interface-style camera: one world unit is one pixel, origin lower left.
    Camera* PixelCamera(Color background) {
        GameObject* go = GameObject::Create("UICamera");
        go->transform()->SetPosition({Screen::Width() * 0.5f, Screen::Height() * 0.5f, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = Screen::Height() * 0.5f;
        cam->backgroundColor = background;
        return cam;
    }
    MeshRenderer* Quad(const char* name, Rect r, Material::Shader shader, Color color, float z = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({r.x + r.width * 0.5f, r.y + r.height * 0.5f, z});
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->mesh = Mesh::Quad(r.width, r.height);
        mr->sharedMaterial = Material::Create(shader, color);
        return mr;
    }

    static WindowBackend* window_;
    static std::string error_;
};

WindowBackend* RenderGlTest::window_ = nullptr;
std::string RenderGlTest::error_;

}  // namespace

TEST_F(RenderGlTest, CamerasClearTheirOwnViewportAndCullByLayer) {
    PixelCamera(Color(1, 0, 0, 1));
    Camera* b = PixelCamera(Color(0, 1, 0, 1));
    b->depth = 1;
    b->rect = {0.5f, 0, 0.5f, 1};
    b->cullingMask = ~1u;  // not the default layer
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    Quad("Panel", {w * 0.1f, h * 0.4f, w * 0.8f, h * 0.2f}, Material::Shader::Unlit, Color::White());
    Frames(1);
    const Frame f = Render();
    ASSERT_FALSE(f.px.empty());
    ExpectColorNear(f.At(5, 5), {1, 0, 0}, 0.02f, "first camera's background");
    ExpectColorNear(f.At(static_cast<int>(w * 0.25f), static_cast<int>(h * 0.5f)), {1, 1, 1}, 0.02f,
                    "panel seen by the first camera");
    ExpectColorNear(f.At(static_cast<int>(w * 0.75f), static_cast<int>(h * 0.5f)), {0, 1, 0}, 0.02f,
                    "second camera clears its half and does not see the panel's layer");
}

TEST_F(RenderGlTest, BlendingClipRectsAndTextureOffsets) {
    PixelCamera(Color::Black());
    Quad("Back", {20, 20, 200, 100}, Material::Shader::Unlit, Color::White());
    MeshRenderer* glass = Quad("Glass", {20, 20, 200, 100}, Material::Shader::UnlitTransparent, {1, 0, 0, 0.5f}, -1);
    glass->SetClipRect(Rect{20, 20, 100, 100});  // only its left half shows

    // Two texels, black then white; an offset of half a texture swaps them.
    const uint8_t px[] = {0, 0, 0, 255, 255, 255, 255, 255};
    MeshRenderer* strip = Quad("Strip", {20, 200, 200, 60}, Material::Shader::Unlit, Color::White());
    auto tex = Texture2D::FromPixels(2, 1, px);
    tex->filterMode = FilterMode::Point;
    tex->wrapMode = TextureWrapMode::Repeat;
    strip->sharedMaterial->mainTexture = tex;

    Frames(1);
    Frame f = Render();
    ASSERT_FALSE(f.px.empty());
    ExpectColorNear(f.At(70, 70), {1, 0.5f, 0.5f}, 0.03f, "half-transparent red over white");
    ExpectColorNear(f.At(170, 70), {1, 1, 1}, 0.02f, "clipped away");
    ExpectColorNear(f.At(70, 230), {0, 0, 0}, 0.02f, "left texel");
    ExpectColorNear(f.At(170, 230), {1, 1, 1}, 0.02f, "right texel");

    strip->sharedMaterial->mainTextureOffset.x = 0.5f;  // a belt scroll
    f = Render();
    ExpectColorNear(f.At(70, 230), {1, 1, 1}, 0.02f, "scrolled left half");
    ExpectColorNear(f.At(170, 230), {0, 0, 0}, 0.02f, "scrolled right half");
}

TEST_F(RenderGlTest, AWorldSpaceEffectGrowsWithItsObjectAloneAndSharingADraw) {
    PixelCamera(Color::Black());
    // Two single 20-pixel particles on objects scaled 3: only the one with the
    // scaling helper is drawn three times as large.
    ParticleSystem* systems[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject* go = GameObject::Create(i ? "Scaled" : "Plain");
        go->transform()->SetPosition({100, 100.0f + 200 * i, 0});
        go->transform()->SetLocalScale({3, 3, 3});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->shape = ParticleShape::Box;
        ps->shapeBoxSize = {0, 0, 0};
        ps->startSpeed = 0;
        ps->startSize = 20;
        ps->startLifetime = 100;
        ps->simulationSpace = ParticleSimulationSpace::World;
        ps->material = Material::Create(Material::Shader::UnlitTransparent, Color::White());
        if (i) go->AddComponent<game::ParticleScaling>();
        ps->Emit(1);
        systems[i] = ps;
    }
    Frames(1);
    const Frame f = Render();
    ASSERT_FALSE(f.px.empty());
    ExpectColorNear(f.At(100, 100), {1, 1, 1}, 0.02f, "plain particle");
    ExpectColorNear(f.At(125, 100), {0, 0, 0}, 0.02f, "plain particle keeps its size");
    ExpectColorNear(f.At(125, 300), {1, 1, 1}, 0.02f, "scaled particle reaches 30 pixels out");
    ExpectColorNear(f.At(135, 300), {0, 0, 0}, 0.02f, "and no farther");
    EXPECT_NE(systems[1]->material, systems[0]->material);
    EXPECT_EQ(window_->renderer().stats().drawCalls, 1) << "the two share a draw: the scaled corners move before it";

    // Alone it draws through the scaled program, just as large.
    systems[0]->gameObject()->SetActive(false);
    Frames(1);
    const Frame alone = Render();
    EXPECT_EQ(window_->renderer().stats().drawCalls, 1);
    ExpectColorNear(alone.At(125, 300), {1, 1, 1}, 0.02f, "scaled particle alone reaches 30 pixels out");
    ExpectColorNear(alone.At(135, 300), {0, 0, 0}, 0.02f, "and no farther alone");
    ExpectColorNear(alone.At(100, 100), {0, 0, 0}, 0.02f, "the plain one is gone");
}

// Particle systems drawn one after another share a draw when their materials
// look the same (two materials with equal settings count as one look); a
// system of another colour keeps its own draw, and every particle keeps its
// own place and colour.
TEST_F(RenderGlTest, ParticleSystemsOfOneBlendShareOneDrawAndKeepTheirLooks) {
    PixelCamera(Color::Black());
    auto system = [](const char* name, Vector3 at, Color tint, Material::Shader shader = Material::Shader::UnlitTransparent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->shape = ParticleShape::Box;
        ps->shapeBoxSize = {0, 0, 0};
        ps->startSpeed = 0;
        ps->startSize = 20;
        ps->startLifetime = 100;
        ps->simulationSpace = ParticleSimulationSpace::World;
        ps->material = Material::Create(shader, tint);
        ps->Emit(1);
        return ps;
    };
    // Drawn far to near: the red one, the two white ones, the green-textured one
    // share a draw (colours and textures ride in the vertices); the additive
    // blue one blends otherwise and draws on its own.
    system("Red", {200, 240, 5}, {1, 0, 0, 1});
    system("WhiteLow", {60, 100, 0}, Color::White());
    system("WhiteHigh", {60, 380, 0}, Color::White());
    const uint8_t green[] = {0, 255, 0, 255};
    system("Green", {200, 100, -1}, Color::White())->material->mainTexture = Texture2D::FromPixels(1, 1, green);
    system("Blue", {200, 380, -2}, {0, 0, 1, 1}, Material::Shader::Additive);
    Frames(1);
    const Frame f = Render();
    ASSERT_FALSE(f.px.empty());
    EXPECT_EQ(window_->renderer().stats().drawCalls, 2);
    EXPECT_EQ(window_->renderer().stats().particles, 5);
    ExpectColorNear(f.At(60, 100), {1, 1, 1}, 0.02f, "the lower white particle");
    ExpectColorNear(f.At(60, 380), {1, 1, 1}, 0.02f, "the upper white particle");
    ExpectColorNear(f.At(200, 240), {1, 0, 0}, 0.02f, "the red particle");
    ExpectColorNear(f.At(200, 100), {0, 1, 0}, 0.02f, "the green-textured particle");
    ExpectColorNear(f.At(200, 380), {0, 0, 1}, 0.02f, "the additive blue particle");
    ExpectColorNear(f.At(60, 240), {0, 0, 0}, 0.02f, "nothing between the white ones");
}

TEST_F(RenderGlTest, ShowcaseShowsTheBeltBelowAndALitCrusherHead) {
    content::RegisterGameContent();
    ASSERT_TRUE(world().LoadSceneNow(content::kShowcaseScene));
    Frames(12);  // the head on its way down, before the first pieces fly
    const Frame f = Render();
    ASSERT_FALSE(f.px.empty());

    // The lower middle is mostly belt: its hue, at whatever brightness the
    // light gives it.
    const Color belt = content::kShowcaseBeltColor;
    const float bs = belt.r + belt.g + belt.b;
    int beltLike = 0, total = 0;
    for (int y = f.h * 15 / 100; y < f.h * 30 / 100; ++y) {
        for (int x = f.w * 42 / 100; x < f.w * 58 / 100; ++x, ++total) {
            const Color c = f.At(x, y);
            const float s = c.r + c.g + c.b;
            if (s < 0.05f) continue;
            if (std::fabs(c.r / s - belt.r / bs) < 0.03f && std::fabs(c.b / s - belt.b / bs) < 0.03f) ++beltLike;
        }
    }
    EXPECT_GT(beltLike, total * 4 / 10) << beltLike << " of " << total << " pixels look like the belt";

    // The head is a standing cylinder lit from the left and front: its
    // left-front side is brighter than its right-front side.
    GameObject* head = world().FindRoot(content::kShowcaseHeadName);
    ASSERT_TRUE(head);
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    const Vector3 c = head->transform()->Position();
    const float r = 0.95f * 0.75f;
    const Vector3 lit = cam->WorldToScreenPoint(c + Vector3(-r, 0, -r));
    const Vector3 shaded = cam->WorldToScreenPoint(c + Vector3(r, 0, -r));
    const Color litColor = f.Around(static_cast<int>(lit.x), static_cast<int>(lit.y));
    const Color shadedColor = f.Around(static_cast<int>(shaded.x), static_cast<int>(shaded.y));
    for (const Color& s : {litColor, shadedColor}) {
        EXPECT_GT(s.r, s.g * 1.5f) << "a sample missed the red head";
        EXPECT_GT(s.r, s.b * 1.5f) << "a sample missed the red head";
    }
    EXPECT_GT(Luma(litColor), Luma(shadedColor) + 0.08f);
}

// Small meshes of one state share one draw call, baked in world space; what
// the picture shows must not change: a turned box still hides what is behind
// it, and each keeps its own colour.
TEST_F(RenderGlTest, BatchedMeshesShareOneCallAndLookTheSame) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::Black();
    auto box = [&](const char* name, Vector3 at, Vector3 scale, float heading, Color c) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(scale);
        go->transform()->SetEulerAngles({0, heading, 0});
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Box();
        r->sharedMaterial = Material::Create(Material::Shader::Lit, c);
        return r;
    };
    box("Front", {0, 0, 0}, {2, 2, 0.9f}, 162, {0, 0, 1, 1});
    box("Behind", {0, 0, 1.0f}, {1, 1, 0.02f}, 162, {1, 0, 0, 1});
    box("Mirrored", {2.5f, 0, 0}, {-1, 1, 1}, 0, {0, 1, 0, 1});
    Frames(1);
    const Frame f = Render();
    ASSERT_FALSE(f.px.empty());
    EXPECT_EQ(window_->renderer().stats().drawCalls, 1);
    EXPECT_EQ(window_->renderer().stats().batchedDraws, 3);
    const Vector3 mid = cam->WorldToScreenPoint({0, 0, -0.5f});
    const Color front = f.Around(static_cast<int>(mid.x), static_cast<int>(mid.y));
    EXPECT_GT(front.b, 0.3f) << "the front box hides the red one behind it";
    EXPECT_LT(front.r + front.g, 0.05f) << "the front box hides the red one behind it";
    const Vector3 side = cam->WorldToScreenPoint({2.5f, 0, -0.5f});
    const Color mirrored = f.Around(static_cast<int>(side.x), static_cast<int>(side.y));
    EXPECT_GT(mirrored.g, 0.3f) << "a mirrored box keeps its faces";
}

// Draws that differ only in lighting and texture share one call: each vertex
// says whether it is lit and which texture it samples. Every object must look
// exactly as it does drawn on its own.
TEST_F(RenderGlTest, LitUnlitAndTexturedMembersShareOneCallAndLookAsOnTheirOwn) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 1, -10});
    camGo->transform()->SetEulerAngles({6, 0, 0});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::Black();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();

    const uint8_t checker[] = {255, 40, 40, 255, 40, 255, 40, 255, 40, 40, 255, 255, 255, 255, 40, 255};
    auto checkerTex = Texture2D::FromPixels(2, 2, checker);
    checkerTex->filterMode = FilterMode::Point;
    checkerTex->wrapMode = TextureWrapMode::Repeat;
    const uint8_t ramp[] = {30, 30, 30, 255, 220, 180, 90, 255};
    auto rampTex = Texture2D::FromPixels(2, 1, ramp);
    std::vector<GameObject*> objects;
    auto box = [&](Vector3 at, Material::Shader shader, Color c, std::shared_ptr<Texture2D> tex) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles({20, 35, 0});
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Box({1.2f, 1.2f, 1.2f});
        r->sharedMaterial = Material::Create(shader, c);
        r->sharedMaterial->mainTexture = std::move(tex);
        r->sharedMaterial->mainTextureScale = {3, 2};
        objects.push_back(go);
    };
    box({-2.4f, 1.5f, 0}, Material::Shader::Lit, Color::Bytes(200, 90, 40), nullptr);
    box({0, 1.5f, 0}, Material::Shader::Unlit, Color::Bytes(60, 160, 220), nullptr);
    box({2.4f, 1.5f, 0}, Material::Shader::Unlit, Color::White(), checkerTex);
    box({-1.2f, -1.0f, 0}, Material::Shader::Lit, Color::Bytes(255, 255, 204), rampTex);
    box({1.2f, -1.0f, 0}, Material::Shader::Lit, Color::White(), checkerTex);
    Frames(1);
    const Frame all = Render();
    ASSERT_FALSE(all.px.empty());
    EXPECT_EQ(window_->renderer().stats().drawCalls, 1);
    EXPECT_EQ(window_->renderer().stats().batchedDraws, 5);

    for (size_t k = 0; k < objects.size(); ++k) {
        for (size_t o = 0; o < objects.size(); ++o) objects[o]->SetActive(o == k);
        Frames(1);
        const Frame alone = Render();
        ASSERT_EQ(window_->renderer().stats().drawCalls, 1);
        ASSERT_EQ(window_->renderer().stats().batchedDraws, 0) << "drawn on its own";
        int covered = 0, differing = 0;
        for (size_t i = 0; i + 3 < alone.px.size(); i += 4) {
            if (alone.px[i] == 0 && alone.px[i + 1] == 0 && alone.px[i + 2] == 0) continue;
            ++covered;
            if (std::memcmp(&alone.px[i], &all.px[i], 4) != 0) ++differing;
        }
        EXPECT_GT(covered, 500) << "object " << k;
        EXPECT_EQ(differing, 0) << "object " << k << " of " << covered << " pixels";
    }
}

// Interface quads of two atlases that overlap still share one call, drawn in
// their order: what lies on top stays on top.
TEST_F(RenderGlTest, OverlappingQuadsOfTwoTexturesShareOneCallInOrder) {
    PixelCamera(Color::Black());
    const uint8_t red[] = {255, 0, 0, 255}, blue[] = {0, 0, 255, 255};
    auto redTex = Texture2D::FromPixels(1, 1, red), blueTex = Texture2D::FromPixels(1, 1, blue);
    auto quad = [&](const char* name, Rect r, std::shared_ptr<Texture2D> tex, int order) {
        MeshRenderer* q = Quad(name, r, Material::Shader::UnlitTransparent, {1, 1, 1, 0.5f});
        q->sharedMaterial->mainTexture = std::move(tex);
        q->sortingOrder = order;
    };
    quad("A", {20, 20, 120, 120}, redTex, 0);
    quad("B", {60, 60, 120, 120}, blueTex, 1);
    quad("C", {100, 100, 120, 120}, redTex, 2);
    Frames(1);
    const Frame f = Render();
    ASSERT_FALSE(f.px.empty());
    EXPECT_EQ(window_->renderer().stats().drawCalls, 1);
    // Red over (blue over (red over black)), each at half.
    ExpectColorNear(f.At(120, 120), {0.5f + 0.125f, 0, 0.25f}, 0.02f, "the three overlap");
    ExpectColorNear(f.At(80, 80), {0.25f, 0, 0.5f}, 0.02f, "blue over red");
}

// On a software rasteriser an opaque batch drops, before the draw, the
// triangles turned away from the eye and those wholly outside the view, and
// draws the ones the view's edges cut last. Nothing of the picture may change:
// boxes across the edges and close to the eye look as they do on their own.
TEST_F(RenderGlTest, TrianglesThatCannotShowAreDroppedAndThePictureStays) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 2, -6});
    camGo->transform()->SetEulerAngles({15, 0, 0});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::Black();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
    std::vector<GameObject*> objects;
    auto box = [&](Vector3 at, Vector3 size, float heading, Color c) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles({0, heading, 0});
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Box(size);
        r->sharedMaterial = Material::Create(Material::Shader::Lit, c);
        objects.push_back(go);
    };
    box({-2.6f, 0, 0}, {1.5f, 1.5f, 1.5f}, 30, Color::Bytes(220, 80, 60));   // across the left edge
    box({2.8f, 1, 2}, {1.2f, 6, 1.2f}, -20, Color::Bytes(60, 200, 90));      // across the right and top
    box({0, -1.2f, -3.5f}, {2.5f, 0.6f, 3}, 10, Color::Bytes(90, 120, 230)); // close to the eye, cut below
    box({0, 0.3f, 3}, {1, 1, 1}, 45, Color::Bytes(240, 220, 80));            // wholly inside
    Frames(1);
    const Frame all = Render();
    ASSERT_FALSE(all.px.empty());
    const RenderStats stats = window_->renderer().stats();
    EXPECT_EQ(stats.drawCalls, 1);
    const std::string& gl = window_->renderer().contextDescription();
    if (gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos) {
        EXPECT_GE(stats.culledTriangles, 4 * 6) << "at least the turned-away half of each box";
    }

    for (size_t k = 0; k < objects.size(); ++k) {
        for (size_t o = 0; o < objects.size(); ++o) objects[o]->SetActive(o == k);
        Frames(1);
        const Frame alone = Render();
        ASSERT_EQ(window_->renderer().stats().culledTriangles, 0) << "drawn on its own";
        int covered = 0, differing = 0;
        for (size_t i = 0; i + 3 < alone.px.size(); i += 4) {
            if (alone.px[i] == 0 && alone.px[i + 1] == 0 && alone.px[i + 2] == 0) continue;
            ++covered;
            if (std::memcmp(&alone.px[i], &all.px[i], 4) != 0) ++differing;
        }
        EXPECT_GT(covered, 200) << "box " << k;
        EXPECT_EQ(differing, 0) << "box " << k << " of " << covered << " pixels";
    }
}
