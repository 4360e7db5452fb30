/*
 * Builds small headless scenes and checks which objects CollectDrawList returns for a camera, and
 * in what order. The fixture makes the camera, Add places a quad at a chosen depth, and Order
 * turns the collected list into object names that a test can compare. The last test leaves the
 * camera out and reads MeshRenderer::All(), whose order depends on when renderers went on and off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "support/Headless.h"

using namespace eng;

namespace {

class DrawOrderTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        GameObject* go = GameObject::Create("Main Camera");
        go->transform()->SetPosition({0, 0, -10});  // looking along +Z
        cam = go->AddComponent<Camera>();
    }

    // A queue of -1 keeps the one the shader chose; the material is made afresh here, so a changed
    // queue touches no other renderer. With x and y at 0, the distance along the view is z + 10.
    MeshRenderer* Add(const std::string& name, float z, Material::Shader shader, int sortingOrder = 0,
                      int queue = -1) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, z});
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Quad();
        r->sharedMaterial = Material::Create(shader);
        if (queue >= 0) r->sharedMaterial->renderQueue = queue;
        r->sortingOrder = sortingOrder;
        return r;
    }

    std::vector<std::string> Order() {
        std::vector<DrawItem> items;
        CollectDrawList(*cam, items);
        std::vector<std::string> names;
        for (const DrawItem& it : items)
            names.push_back(it.renderer ? it.renderer->name() : it.particles->name());
        return names;
    }

    Camera* cam = nullptr;
};

}  // namespace

TEST_F(DrawOrderTest, OpaqueFrontToBackThenTransparentByQueueOrderAndDistance) {
    using S = Material::Shader;
    Add("opaque far", 20, S::Lit);
    Add("opaque near", 5, S::Unlit);
    Add("background queue", 30, S::Unlit, 0, 1000);
    Add("glass far", 20, S::UnlitTransparent);
    Add("glass near", 5, S::UnlitTransparent);
    Add("label on top", 25, S::UnlitTransparent, 5);  // far, but a higher sorting order
    Add("label below", 2, S::UnlitTransparent, -1);
    Add("overlay", 1, S::Additive, 0, 4000);
    // Queue decides first: 1000, 2000, 3000, then 4000. Within 3000 the sorting order (-1, 0, 0,
    // 5) outranks distance, so "label below" leads although it is the nearest of the four. The
    // glass quads tie at 0 and go far to near, 30 units before 15, so that the nearer one blends
    // over the farther.
    const std::vector<std::string> want = {"background queue", "opaque near", "opaque far", "label below",
                                           "glass far",        "glass near",  "label on top", "overlay"};
    EXPECT_EQ(Order(), want);
}

TEST_F(DrawOrderTest, CullsByLayerMaskActivityAndView) {
    using S = Material::Shader;
    Add("seen", 5, S::Lit);
    Add("ui", 5, S::Lit)->gameObject()->SetLayer(Layer::UI);
    Add("inactive", 5, S::Lit)->gameObject()->SetActive(false);
    Add("behind", -20, S::Lit);
    MeshRenderer* off = Add("disabled", 5, S::Lit);
    off->SetEnabled(false);
    GameObject* beside = Add("beside", 5, S::Lit)->gameObject();
    beside->transform()->SetPosition({500, 0, 5});
    Add("no material", 5, S::Lit)->sharedMaterial = nullptr;

    cam->cullingMask = ~(1u << Layer::UI);
    EXPECT_EQ(Order(), std::vector<std::string>{"seen"});
    // With just the UI bit set, "seen" drops out as well, since its object was not moved to that
    // layer.
    cam->cullingMask = 1u << Layer::UI;
    EXPECT_EQ(Order(), std::vector<std::string>{"ui"});
}

TEST_F(DrawOrderTest, ParticlesSortAmongTransparentRenderers) {
    Add("glass", 10, Material::Shader::UnlitTransparent);
    GameObject* go = GameObject::Create("sparks");
    go->transform()->SetPosition({0, 0, 3});
    auto* ps = go->AddComponent<ParticleSystem>();
    EXPECT_EQ(Order(), std::vector<std::string>{"glass"});  // nothing emitted yet, nothing drawn
    ps->Emit(3);
    EXPECT_EQ(Order(), (std::vector<std::string>{"glass", "sparks"}));
    // Distance alone puts the glass, 20 units away, before the sparks at 13; the lower sorting
    // order overrides that.
    ps->sortingOrder = -1;
    EXPECT_EQ(Order(), (std::vector<std::string>{"sparks", "glass"}));
}

TEST_F(DrawOrderTest, RenderersStayInTheOrderTheyWereEnabledIn) {
    // Enough of them going off that the list closes its gaps on the way, and
    // more going off after that.
    std::vector<MeshRenderer*> rs;
    for (int i = 0; i < 200; ++i) rs.push_back(Add("r" + std::to_string(i), 1, Material::Shader::Unlit));
    std::vector<std::string> want;
    // Of the 50 indices with i % 4 == 3, numbers 3 and 7 go off further down, so 48 keep their
    // first places.
    for (int i = 0; i < 200; ++i)
        if (i % 4 == 3 && i != 3 && i != 7) want.push_back("r" + std::to_string(i));
    for (int i = 0; i < 200; ++i)
        if (i % 4 != 3) rs[i]->SetEnabled(false);  // off: out of the list
    rs[3]->gameObject()->SetActive(false);
    // Multiples of 8 were all switched off above, so 25 renderers come back and the list ends with
    // 48 + 25 = 73 names, r0 now after r199.
    for (int i = 0; i < 200; i += 8) {
        rs[i]->SetEnabled(true);  // on again: at the end, in this order
        want.push_back("r" + std::to_string(i));
    }
    world().DestroyImmediate(rs[7]->gameObject());
    std::vector<std::string> names;
    for (const MeshRenderer* r : MeshRenderer::All()) names.push_back(r->name());
    EXPECT_EQ(names, want);
}
