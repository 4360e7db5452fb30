// GetComponent and the searches keep, per class of component, whether it is
// what was asked for; the answers must stay dynamic_cast's: for derived
// classes, for classes that carry another base ahead of Component (the
// pointer moves), and for interfaces beside Component.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "support/Headless.h"

using namespace eng;
using testing_support::HeadlessTest;

namespace {

struct Tinted {
    virtual ~Tinted() = default;
    int tint = 7;
};

class Part : public Component {};
class Gear : public Part {};
// Component is not the first base: its address differs from the object's.
class Lamp : public Tinted, public Behaviour {};

class ComponentLookupTest : public HeadlessTest {};

TEST_F(ComponentLookupTest, AnswersStayThoseOfDynamicCastWhenAskedAgain) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    Part* part = a->AddComponent<Part>();
    Gear* gear = b->AddComponent<Gear>();
    Lamp* lamp = b->AddComponent<Lamp>();
    // Twice each: the second answer comes from what the first one learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a->GetComponent<Part>(), part);
        EXPECT_EQ(a->GetComponent<Gear>(), nullptr) << "a base is not its derived class";
        EXPECT_EQ(b->GetComponent<Part>(), gear) << "a derived class is its base";
        EXPECT_EQ(b->GetComponent<Lamp>(), lamp) << "the pointer is moved to the whole object";
        ASSERT_NE(b->GetComponent<Tinted>(), nullptr) << "an interface beside Component";
        EXPECT_EQ(b->GetComponent<Tinted>()->tint, 7);
        EXPECT_EQ(b->GetComponent<Behaviour>(), static_cast<Behaviour*>(lamp));
        EXPECT_EQ(a->GetComponentsInChildren<Part>().size(), 2u);
        EXPECT_EQ(FindObjectOfType<Lamp>(), lamp);
        EXPECT_EQ(FindObjectOfType<Gear>(), gear);
    }
    // A copy is asked afresh and answers the same.
    GameObject* copy = Instantiate(b);
    EXPECT_NE(copy->GetComponent<Lamp>(), nullptr);
    EXPECT_NE(copy->GetComponent<Lamp>(), lamp);
    EXPECT_EQ(copy->GetComponent<Gear>(), copy->GetComponent<Part>());
}

// FindObjectOfType keeps its last answer while the hierarchy stands still;
// every change that could alter it must be seen at once.
TEST_F(ComponentLookupTest, FindObjectOfTypeSeesEveryChangeAtOnce) {
    EXPECT_EQ(FindObjectOfType<Gear>(), nullptr);
    GameObject* holder = GameObject::Create("Holder");
    Gear* gear = holder->AddComponent<Gear>();
    EXPECT_EQ(FindObjectOfType<Gear>(), gear) << "added";
    holder->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Gear>(), nullptr) << "switched off";
    EXPECT_EQ(FindObjectOfType<Gear>(true), gear) << "switched off, asked with the inactive ones";
    holder->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Gear>(), gear) << "on again";
    GameObject* copy = Instantiate(holder);
    EXPECT_EQ(FindObjectOfType<Gear>(), gear) << "the first one in creation order stays the answer";
    Destroy(gear);
    EXPECT_EQ(FindObjectOfType<Gear>(), copy->GetComponent<Gear>()) << "a component being destroyed no longer counts";
    Destroy(copy);
    EXPECT_EQ(FindObjectOfType<Gear>(), nullptr) << "an object being destroyed no longer counts";
    Frames(1);
    EXPECT_EQ(FindObjectOfType<Gear>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Transform>(), holder->transform()) << "a bare object is found too";
}

// The search goes by the world's lists of components per class: the answer
// must still be the first object in creation order, whichever class it has,
// and see a class that only now gets its first component.
TEST_F(ComponentLookupTest, FindObjectOfTypeAnswersInCreationOrderAcrossClasses) {
    GameObject* prefab = GameObject::CreatePrefab("Prefab");
    prefab->AddComponent<Part>();
    EXPECT_EQ(FindObjectOfType<Part>(true), nullptr) << "a prefab is never found";
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    Part* late = second->AddComponent<Part>();
    EXPECT_EQ(FindObjectOfType<Part>(), late);
    EXPECT_EQ(FindObjectOfType<Gear>(), nullptr);
    // The older object gets a derived class now: it comes first from here on.
    Gear* gear = first->AddComponent<Gear>();
    Part* plain = first->AddComponent<Part>();
    EXPECT_EQ(FindObjectOfType<Part>(), gear) << "the older object, its first matching component";
    EXPECT_EQ(FindObjectOfType<Gear>(), gear);
    Destroy(gear);
    Frames(1);
    EXPECT_EQ(FindObjectOfType<Part>(), plain) << "the next one on the same object";
    EXPECT_EQ(FindObjectOfType<Gear>(), nullptr);
    Destroy(first);
    Frames(1);
    EXPECT_EQ(FindObjectOfType<Part>(), late) << "destroyed objects leave the lists";
    GameObject* third = Instantiate(second);
    second->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Part>(), third->GetComponent<Part>()) << "a copy is listed too";
    EXPECT_EQ(FindObjectOfType<Part>(true), late);
}

}  // namespace
