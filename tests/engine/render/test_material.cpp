/*
 * Checks how a Material stores its settings and how a MeshRenderer shares or copies the material
 * it is given. The Material tests work on plain objects, while the renderer tests need the
 * headless scene, because their renderers are components on game objects. The thread through the
 * renderer tests is that writing a colour must change one renderer and leave the shared material
 * alone.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "support/Headless.h"

using namespace eng;
using testing_support::HeadlessTest;

TEST(Material, ShaderDefaultsForQueueAndSides) {
    struct Case {
        Material::Shader shader;
        int queue;
        bool transparent;
        bool doubleSided;
    };
    const Case cases[] = {{Material::Shader::Lit, 2000, false, false},
                          {Material::Shader::Unlit, 2000, false, false},
                          {Material::Shader::UnlitTransparent, 3000, true, true},
                          {Material::Shader::Additive, 3000, true, true}};
    for (const Case& c : cases) {
        Material m(c.shader);
        EXPECT_EQ(m.renderQueue, c.queue);
        EXPECT_EQ(m.isTransparent(), c.transparent);
        EXPECT_EQ(m.doubleSided, c.doubleSided);
    }
    // 2100 is neither shader's default, so the 3000 expected below can come only from SetShader
    // replacing the value set by hand.
    Material m(Material::Shader::Lit);
    m.renderQueue = 2100;
    m.SetShader(Material::Shader::UnlitTransparent);  // a new shader brings its own queue
    EXPECT_EQ(m.renderQueue, 3000);
}

TEST(Material, NamedPropertiesReadBackAndMapTheBuiltIns) {
    Material m;
    // Reading a name that was never set is allowed and gives a neutral value: 0, the identity
    // matrix or the clear colour.
    EXPECT_FALSE(m.HasProperty("_TransValue"));
    EXPECT_EQ(m.GetFloat("_TransValue"), 0.0f);
    EXPECT_EQ(m.GetMatrix("_Camera"), Matrix4(1.0f));
    EXPECT_EQ(m.GetColor("_Tint"), Color::Clear());

    m.SetFloat("_TransValue", 0.25f);
    m.SetVector("_Center", {1, 2, 3, 0});
    m.SetColor("_Tint", {0.1f, 0.2f, 0.3f, 0.4f});
    // A translation differs from the identity that an unset matrix reads as, so the check below
    // cannot pass on the default.
    const Matrix4 cam = glm::translate(Matrix4(1.0f), Vector3(0, 0, -10));
    m.SetMatrix("_Camera", cam);
    EXPECT_TRUE(m.HasProperty("_TransValue"));
    EXPECT_EQ(m.GetFloat("_TransValue"), 0.25f);
    EXPECT_EQ(m.GetVector("_Center"), Vector4(1, 2, 3, 0));
    EXPECT_EQ(m.GetColor("_Tint"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetVector("_Tint"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));  // colours read as vectors
    EXPECT_EQ(m.GetMatrix("_Camera"), cam);

    // "_Color" and "_MainTex_ST" are the colour and the texture placement.
    m.SetColor("_Color", {1, 0, 0, 1});
    EXPECT_EQ(m.color, Color(1, 0, 0, 1));
    // The vector holds the scale in x and y and the offset in z and w, so an untouched scale of 1
    // reads back as (1, 1, 0.5, 0.25). Writing the vector splits it into the two fields again.
    m.mainTextureOffset = {0.5f, 0.25f};
    EXPECT_EQ(m.GetVector("_MainTex_ST"), Vector4(1, 1, 0.5f, 0.25f));
    m.SetVector("_MainTex_ST", {2, 3, 0, 0});
    EXPECT_EQ(m.mainTextureScale, Vector2(2, 3));
    EXPECT_EQ(m.mainTextureOffset, Vector2(0, 0));
}

TEST(Material, CloneIsIndependentButSharesTextures) {
    auto a = Material::Create(Material::Shader::Unlit, {0, 1, 0, 1});
    a->mainTexture = Texture2D::Create(2, 2);
    a->SetFloat("_Speed", 1);
    auto b = a->Clone();
    b->color = {1, 0, 0, 1};
    b->SetFloat("_Speed", 2);
    EXPECT_EQ(a->color, Color(0, 1, 0, 1));
    EXPECT_EQ(a->GetFloat("_Speed"), 1.0f);
    // This compares pointers: both materials hold the same texture object, so a change to its
    // pixels would show in both.
    EXPECT_EQ(b->mainTexture, a->mainTexture);
}

using MeshRendererTest = HeadlessTest;

TEST_F(MeshRendererTest, OwnMaterialIsMadeOnFirstUseAndTintsOnlyThisRenderer) {
    auto shared = Material::Create(Material::Shader::Lit, {0, 0, 1, 1});
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->sharedMaterial = shared;
    b->sharedMaterial = shared;

    // The first colour written gives this renderer a copy of the material and points
    // sharedMaterial at it, which is why b and the shared material stay blue.
    a->SetColor({1, 0, 0, 1});  // through the tint interface, as colour tweens do
    EXPECT_TRUE(a->HasOwnMaterial());
    EXPECT_NE(a->sharedMaterial, shared);
    EXPECT_EQ(a->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(b->GetColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(shared->color, Color(0, 0, 1, 1));
    EXPECT_EQ(a->material(), a->sharedMaterial);  // no second copy

    // A copy shares the source's material until it asks for its own.
    GameObject* copy = Instantiate(a->gameObject());
    auto* c = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(c->sharedMaterial, a->sharedMaterial);
    // Writing through the copy splits it off in turn, so a stays red.
    c->SetColor({0, 1, 0, 1});
    EXPECT_EQ(a->GetColor(), Color(1, 0, 0, 1));

    // A renderer without a material reads as white, and setting a colour creates a Lit material to
    // hold it.
    auto* none = GameObject::Create("C")->AddComponent<MeshRenderer>();
    EXPECT_EQ(none->GetColor(), Color::White());
    none->SetColor({0.5f, 0.5f, 0.5f, 1});
    ASSERT_TRUE(none->sharedMaterial);
    EXPECT_EQ(none->sharedMaterial->shader(), Material::Shader::Lit);
}

TEST_F(MeshRendererTest, WorldBoundsFollowTheTransform) {
    auto* r = GameObject::Create("Box")->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Box({2, 1, 1});
    r->transform()->SetPosition({10, 0, 0});
    r->transform()->SetEulerAngles({0, 90, 0});  // the long side now runs along Z
    r->transform()->SetLocalScale({1, 3, 1});
    // The box has half sizes (1, 0.5, 0.5). Scaling applies first, along the box's own axes, and
    // gives (1, 1.5, 0.5); the quarter turn about Y then swaps x and z to (0.5, 1.5, 1). The
    // tolerances allow for rounding in the rotation.
    const Bounds b = r->worldBounds();
    EXPECT_NEAR(b.center.x, 10, 1e-4);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4);
    EXPECT_NEAR(b.extents.y, 1.5f, 1e-4);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-4);
}
