/*
 * Pins down what copying an object tree does: field values are kept, handles into the copied tree
 * move to the copies, and handles to things elsewhere stay as they are. The tests build an
 * original or a prefab, call Instantiate and inspect the copy through its components, with a
 * counter in Awake telling whether and how often it woke. Templates built by name, re-parenting
 * and the conversions between Euler angles and quaternions are checked as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/scene/World.h"
#include "support/Headless.h"

using namespace eng;
using testing_support::HeadlessTest;

namespace {

// awakes is a field like hp and is copied along, so a count of 1 on a copy means one Awake only if
// the original had never woken.
class Holder : public Behaviour {
public:
    int hp = 3;
    std::string label = "box";
    Ref<GameObject> inside;   // points into the same tree
    Ref<GameObject> outside;  // points elsewhere
    Ref<Holder> self;
    int awakes = 0;
    void Awake() override { awakes++; }
};

// A component whose own copy code assigns its handles, rather than copying them.
class AssignsInCopy : public Behaviour {
public:
    Ref<GameObject> part;
    AssignsInCopy() = default;
    // part is first built empty and then assigned, so repointing done only in the handle's copy
    // constructor would miss it.
    AssignsInCopy(const AssignsInCopy& other) : Behaviour(other) { part = other.part; }
};

class InstantiateTest : public HeadlessTest {};

TEST_F(InstantiateTest, DeepCopyKeepsFieldsAndRepointsInternalHandles) {
    GameObject* world_thing = GameObject::Create("elsewhere");
    GameObject* prefab = GameObject::CreatePrefab("Crate");
    GameObject* lid = GameObject::Create("Lid", prefab->transform());
    lid->transform()->SetLocalPosition({0, 1, 0});
    lid->SetTag("Lid");
    lid->SetLayer(5);
    auto* h = prefab->AddComponent<Holder>();
    h->hp = 7;
    h->label = "crate";
    h->inside = lid;
    h->outside = world_thing;
    h->self = h;
    EXPECT_EQ(h->awakes, 0);  // prefabs never wake
    EXPECT_EQ(FindObjectOfType<Holder>(), nullptr);

    GameObject* anchor = GameObject::Create("Anchor");
    // The lid is at (0, 1, 0) inside a prefab that was never moved, so under this anchor the
    // copied lid must come out at (10, 1, 0) in the world.
    anchor->transform()->SetPosition({10, 0, 0});
    GameObject* copy = Instantiate(prefab, anchor->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    EXPECT_FALSE(copy->IsPrefab());
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->hp, 7);
    EXPECT_EQ(ch->label, "crate");
    EXPECT_EQ(ch->awakes, 1);
    // Only the root's name gains "(Clone)"; children keep theirs, which is what lets code in a
    // copy look them up by name.
    Transform* copiedLid = copy->transform()->Find("Lid");
    ASSERT_NE(copiedLid, nullptr);
    EXPECT_EQ(ch->inside.Get(), copiedLid->gameObject());
    EXPECT_EQ(ch->outside.Get(), world_thing);
    EXPECT_EQ(ch->self.Get(), ch);
    EXPECT_EQ(copiedLid->gameObject()->tag(), "Lid");
    EXPECT_EQ(copiedLid->gameObject()->layer(), 5);
    // Local values are kept: the copy sits under the anchor.
    EXPECT_FLOAT_EQ(copiedLid->Position().x, 10.0f);
    EXPECT_FLOAT_EQ(copiedLid->Position().y, 1.0f);
    // The prefab is untouched.
    EXPECT_EQ(h->inside.Get(), lid);
}

TEST_F(InstantiateTest, CopyAtPositionAndOfAComponent) {
    GameObject* original = GameObject::Create("Coin");
    auto* h = original->AddComponent<Holder>();
    h->hp = 2;
    GameObject* copy = Instantiate(original, Vector3(1, 2, 3), EulerToQuat({0, 90, 0}));
    EXPECT_FLOAT_EQ(copy->transform()->Position().z, 3.0f);
    EXPECT_NEAR(copy->transform()->EulerAngles().y, 90.0f, 1e-3f);
    // Given a component, Instantiate answers with the copy's component of the same type, not with
    // a GameObject.
    Holder* other = Instantiate(h);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, h);
    EXPECT_EQ(other->hp, 2);
}

TEST_F(InstantiateTest, InactiveOriginalGivesAnInactiveCopyThatWakesLater) {
    GameObject* original = GameObject::Create("Hidden");
    original->SetActive(false);
    // Added after the object was switched off, so it has not woken and the copy starts from a
    // count of 0.
    original->AddComponent<Holder>();
    GameObject* copy = Instantiate(original);
    auto* ch = copy->GetComponent<Holder>();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(ch->awakes, 0);
    copy->SetActive(true);
    EXPECT_EQ(ch->awakes, 1);
}

TEST_F(InstantiateTest, TemplatesByNameWakeOnceBuilt) {
    // The builder runs inside Templates::Instantiate, and Awake is held back until it has
    // returned. That lets a builder set fields and handles after AddComponent and still have Awake
    // see them.
    Templates::Register("TestTemplate", [](Transform* parent) {
        GameObject* root = GameObject::Create("Root", parent);
        auto* h = root->AddComponent<Holder>();
        // Wired after AddComponent: Awake must not have run yet.
        EXPECT_EQ(h->awakes, 0);
        h->hp = 9;
        return root;
    });
    GameObject* root = Templates::Instantiate("TestTemplate");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Holder>()->awakes, 1);
    EXPECT_EQ(Templates::Instantiate("Missing"), nullptr);
}

TEST_F(InstantiateTest, TransformParentingKeepsWorldOrLocalValues) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetPosition({5, 0, 0});
    parent->transform()->SetEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({5, 2, 0});
    // With true the world values stay and the local ones are worked out anew: the offset (0, 2, 0)
    // from the parent, turned back by 90 degrees and halved, is local (1, 0, 0), and the local
    // scale becomes 0.5. B below is given that same local position and so lands on the same spot.
    a->transform()->SetParent(parent->transform(), true);
    EXPECT_NEAR(a->transform()->Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(a->transform()->Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(a->transform()->LossyScale().x, 1.0f, 1e-5f);

    GameObject* b = GameObject::Create("B");
    b->transform()->SetLocalPosition({1, 0, 0});
    b->transform()->SetParent(parent->transform(), false);
    // (1, 0, 0) scaled by 2 and turned 90 degrees about z lands at (0, 2, 0) from the parent.
    EXPECT_NEAR(b->transform()->Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(b->transform()->Position().y, 2.0f, 1e-5f);

    EXPECT_EQ(parent->transform()->Find("B"), b->transform());
    EXPECT_EQ(parent->transform()->Find("Nope"), nullptr);
    // A parent cannot become its own descendant's child.
    parent->transform()->SetParent(b->transform());
    EXPECT_EQ(parent->transform()->Parent(), nullptr);
}

TEST(EulerAngles, RoundTripInTheGamesOrder) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 10}, {20, 40, 60}, {0, 270, 0}};
    for (const Vector3& e : cases) {
        const Vector3 back = QuatToEuler(EulerToQuat(e));
        const Quaternion a = EulerToQuat(e), b = EulerToQuat(back);
        // The rotations are compared, not the angles, because different angles can describe one
        // rotation. A quaternion and its negative are the same rotation too, hence the absolute
        // value of the dot product.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // z first, then x, then y: a point on x turned (90 about z) then (90 about y).
    const Vector3 p = EulerToQuat({0, 90, 90}) * Vector3(1, 0, 0);
    // About z first, (1, 0, 0) goes to (0, 1, 0), which the turn about y leaves alone. In the
    // other order it would go to (0, 0, -1) and y would stay 0.
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
}

// The x angle alone must be the very same float, or a decision taken on it
// (a duck righting itself past 250 degrees) would change the game.
TEST(EulerAngles, TheXAngleAloneIsTheSameBits) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> any(-1.0f, 1.0f);
    // The chosen cases include x at 90 and 270 degrees, where Euler angles degenerate, and a
    // quaternion that is not of unit length; the random ones below are not normalised either.
    std::vector<Quaternion> cases = {Quaternion(1, 0, 0, 0), EulerToQuat({90, 0, 0}), EulerToQuat({270, 0, 0}),
                                     EulerToQuat({250, 10, 5}), EulerToQuat({0, 180, 0}), Quaternion(0, 1, 0, 0),
                                     Quaternion(-1, 0, 0, 0), Quaternion(2, 0.5f, 0, 0)};
    for (int i = 0; i < 2000; ++i) cases.emplace_back(any(rng), any(rng), any(rng), any(rng));
    int differ = 0;
    for (const Quaternion& q : cases) {
        const float all = QuatToEuler(q).x, alone = QuatToEulerX(q);
        // Comparing bytes is stricter than ==: 0.0 and -0.0 count as different, while two NaNs
        // with the same bits count as equal.
        differ += std::memcmp(&all, &alone, sizeof all) != 0;
    }
    EXPECT_EQ(differ, 0);
}

}  // namespace

TEST_F(InstantiateTest, HandlesAssignedInACopyAreRepointedAsCopiedOnesAre) {
    GameObject* prefab = GameObject::CreatePrefab("Crate");
    GameObject* lid = GameObject::Create("Lid", prefab->transform());
    prefab->AddComponent<AssignsInCopy>()->part = lid;
    GameObject* copy = Instantiate(prefab);
    EXPECT_EQ(copy->GetComponent<AssignsInCopy>()->part.Get(), copy->transform()->Find("Lid")->gameObject());
    // Outside a copy, assignment is plain.
    Ref<GameObject> r;
    // Made after a copy of the same prefab, so this also shows that repointing ends with the
    // Instantiate call: the handle still leads to the prefab's own lid.
    r = prefab->GetComponent<AssignsInCopy>()->part;
    EXPECT_EQ(r.Get(), lid);
}
