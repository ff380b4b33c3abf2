/*
 * Drives the object model of the World singleton: lifecycle events, activation, deferred
 * destruction, weak handles, reparenting, cloning, scene changes and lookups by type. Tests create
 * objects in the shared world, move time on with Step and compare what Recorder components wrote
 * to the shared Journal. World and journal both outlive a test, so the fixture resets the one and
 * clears the other before each test body runs.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

// A small hierarchy for lookups by type: a base, two derived classes and an interface that
// sits beside Component, second, so its pointer differs from the component's.
class Shape : public Component {
public:
    virtual int Sides() const { return 0; }
};
class Triangle : public Shape {
public:
    int Sides() const override { return 3; }
};
class Square final : public Shape {
public:
    int Sides() const override { return 4; }
};
class Tappable {
public:
    virtual ~Tappable() = default;
    virtual std::string Tapped() const = 0;
};
class Button : public Component, public Tappable {
public:
    std::string label = "button";
    std::string Tapped() const override { return label; }
};
// Registering during static initialization makes the names known before any test asks for them.
// Square and Button get no name here, so the lookup test also covers classes that can be added by
// their C++ type alone.
const auto kShapeReg = Register<Shape>("TestShape");
const auto kTriangleReg = Register<Triangle>("TestTriangle");

class ObjectModel : public ::testing::Test {
protected:
    // The world is reset before the journal is cleared, so whatever a reset might write is dropped
    // too and each test starts with an empty list.
    void SetUp() override {
        World::Instance().Reset();
        Journal().clear();
    }
    void TearDown() override { World::Instance().Reset(); }
    World& world = World::Instance();
    // A frame is 1/60 s, about 0.017 s, so Step(10) moves the world on by roughly 0.17 s.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.f / 60.f);
    }
    // The tag is set after AddComponent returns. On an active object Awake and OnEnable have
    // already run by then and are journaled under the default tag "r"; later events carry the new
    // tag. On an inactive object Awake is still to come, so it uses the new tag as well.
    static Recorder* Add(GameObject* o, const std::string& tag) {
        auto* r = o->AddComponent<Recorder>();
        r->tag = tag;
        return r;
    }
};

TEST_F(ObjectModel, LifecycleRunsAwakeEnableThenStartBeforeFirstUpdate) {
    GameObject* o = world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame. Start and the first Update
    // wait for the next Step.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    EXPECT_EQ(r->updates, 0);
    Step();
    EXPECT_EQ(Journal().back(), "r.Start");
    EXPECT_EQ(r->updates, 1);
    Destroy(o);
    // Destroy marks the object and leaves it readable until the next Step, so this line may still
    // use the raw pointer. After that Step the test looks at the journal instead.
    EXPECT_TRUE(o->isDestroyPending());
    Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(ObjectModel, DisablingAParentRunsOnDisableOnTheWholeSubtreeAndStopsUpdates) {
    GameObject* parent = world.CreateObject("P");
    GameObject* child = world.CreateObject("C", &parent->transform());
    GameObject* grandchild = world.CreateObject("G", &child->transform());
    auto* rp = Add(parent, "p");
    auto* rc = Add(child, "c");
    Add(grandchild, "g");
    // Turned off before the first Step, so the child's Recorder never reaches an Update and its
    // count stays 0 while the parent's goes to 1.
    child->SetActive(false);
    grandchild->SetActive(true);  // still inactive in hierarchy: its parent is off
    Step();
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_EQ(rp->updates, 1);
    EXPECT_EQ(rc->updates, 0);
    Journal().clear();
    parent->SetActive(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnDisable"}));  // the subtree below was already off
    Journal().clear();
    parent->SetActive(true);
    child->SetActive(true);
    // Turning the parent on wakes the parent alone, because the child's own flag is still off.
    // Turning the child on then brings the grandchild with it, whose own flag was set to true
    // earlier while that had no visible effect.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnEnable", "c.OnEnable", "g.OnEnable"}));
}

TEST_F(ObjectModel, AwakeWaitsUntilAnInactiveObjectIsFirstActivated) {
    GameObject* o = world.CreateObject("A");
    o->SetActive(false);
    // Added to an inactive object, the component stays silent. Both events come at the first
    // activation, late enough to carry the tag "a".
    Add(o, "a");
    EXPECT_TRUE(Journal().empty());
    o->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(ObjectModel, WeakHandlesReadNullOnlyAfterTheDeferredDestroy) {
    GameObject* o = world.CreateObject("A");
    auto* r = Add(o, "a");
    Handle<GameObject> ho(o);
    Handle<Recorder> hr(r);
    Destroy(o);
    Destroy(o);  // twice is harmless
    // The handles still read as set here because destruction is deferred. After the Step the raw
    // pointers o and r are dangling, so the checks go through the handles and Find.
    EXPECT_TRUE(ho);
    Step();
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    EXPECT_EQ(world.Find("A"), nullptr);
}

TEST_F(ObjectModel, DestroyInsideOwnEventAndFromASequenceIsSafe) {
    GameObject* o = world.CreateObject("A");
    auto* r = Add(o, "a");
    r->onPoke.AddListener([o] { Destroy(o); });
    // The second listener destroys an object that is already pending, and does so while the event
    // that belongs to its component is still being invoked.
    r->onPoke.AddListener([o] { Destroy(o); });
    r->onPoke.Invoke();
    struct Killer {
        // The victim is passed as a parameter because a coroutine copies its parameters into its
        // own frame. Captures of a lambda would live in the lambda object, which can be gone when
        // the sequence resumes.
        static Sequence Run(GameObject* victim) {
            co_await Wait(0.05f);
            Destroy(victim);
            co_await NextFrame();
            Journal().push_back("never");  // the owner is gone by now
        }
    };
    GameObject* b = world.CreateObject("B");
    auto* rb = Add(b, "b");
    rb->StartSequence(Killer::Run(b));
    // Ten frames are about 0.17 s, well past the 0.05 s wait and the extra frame after it. A
    // sequence that outlived its owner would therefore have had time to write "never".
    Step(10);
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_EQ(world.Find("B"), nullptr);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "never"), 0);
    EXPECT_EQ(world.RunningSequenceCount(), 0);
}

TEST_F(ObjectModel, ReparentingKeepsWorldPositionWhenAsked) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    a->transform().SetLocalPosition({2, 0, 0});
    a->transform().SetLocalRotation(90);
    a->transform().SetLocalScale({2, 2, 1});
    b->transform().SetPosition({2, 4, 1});
    // With true the world position is kept and the local one is worked out. From A at (2, 0) to B
    // at (2, 4) is (0, 4); turned back by 90 degrees that is (4, 0), and halved by the scale it is
    // (2, 0).
    b->transform().SetParent(&a->transform(), true);
    Vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    EXPECT_NEAR(p.z, 1, 1e-4);
    EXPECT_NEAR(b->transform().localPosition().x, 2, 1e-4);  // 4 up, rotated and halved
    // With false the local position is kept as it is and now counts from the world's origin.
    b->transform().SetParent(nullptr, false);
    EXPECT_NEAR(b->transform().position().x, 2, 1e-4);
    EXPECT_EQ(world.Find("A/B"), nullptr);
}

TEST_F(ObjectModel, CloneRemapsReferencesInsideAndKeepsThoseOutside) {
    GameObject* outside = world.CreateObject("Outside");
    GameObject* root = world.CreateObject("Root");
    GameObject* child = world.CreateObject("Child", &root->transform());
    auto* rr = Add(root, "root");
    auto* rc = Add(child, "child");
    rr->partner = Handle<GameObject>(child);
    rr->peer = Handle<Recorder>(rc);
    rc->partner = Handle<GameObject>(outside);
    rr->numbers = {1, 2, 3};
    GameObject* copy = world.Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    auto* cr = copy->GetComponent<Recorder>();
    auto* cc = copy->transform().Find("Child")->gameObject().GetComponent<Recorder>();
    // Both handles in the root pointed into the cloned tree, so in the copy they point at the
    // copied child. The child's partner lay outside that tree and still names the original object.
    EXPECT_EQ(cr->partner.Get(), &cc->gameObject());
    EXPECT_EQ(cr->peer.Get(), cc);
    EXPECT_EQ(cc->partner.Get(), outside);
    EXPECT_EQ(cr->numbers, (std::vector<int>{1, 2, 3}));
}

TEST_F(ObjectModel, KeepAliveObjectsSurviveASingleLoad) {
    ASSERT_TRUE(world.LoadSceneFromText("One", R"({"objects":[{"name":"Kept"},{"name":"Gone"}]})", LoadSceneMode::Single));
    // Must be called before the second load, since a Single load removes the objects of the scene
    // before it, as "Gone" shows.
    world.Find("Kept")->DontDestroyOnLoad();
    ASSERT_TRUE(world.LoadSceneFromText("Two", R"({"objects":[{"name":"New"}]})", LoadSceneMode::Single));
    EXPECT_NE(world.Find("Kept"), nullptr);
    EXPECT_TRUE(world.Find("Kept")->survivesSceneLoad());
    EXPECT_EQ(world.Find("Gone"), nullptr);
    EXPECT_EQ(world.activeSceneName(), "Two");
}

}  // namespace

// Lookups by type give what a dynamic_cast would, asked again and again (the answers are
// learned per class) and whether the component was added in code, by its registered name
// or by a copy.
TEST_F(ObjectModel, LookupsByTypeFindDerivedClassesAndInterfacesHoweverTheComponentWasMade) {
    GameObject* coded = world.CreateObject("Coded");
    coded->AddComponent<Recorder>();
    coded->AddComponent<Square>();
    coded->AddComponent<Button>()->label = "coded";
    GameObject* named = world.CreateObject("Named");
    // The Find result is dereferenced at once, so "TestTriangle" has to be registered by now.
    named->AddComponentByType(*TypeRegistry::Instance().Find("TestTriangle"));
    GameObject* copied = world.Instantiate(*named);
    ASSERT_NE(copied, nullptr);

    // The second round asks the same questions again, to catch an answer that was learned wrongly
    // in the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(coded->GetComponent<Shape>(), nullptr);
        EXPECT_EQ(coded->GetComponent<Shape>()->Sides(), 4);
        EXPECT_EQ(coded->GetComponent<Triangle>(), nullptr);
        ASSERT_NE(coded->GetComponent<Tappable>(), nullptr);
        EXPECT_EQ(coded->GetComponent<Tappable>()->Tapped(), "coded");
        EXPECT_EQ(coded->GetComponents<Component>().size(), 3u);
        // The name of a base class finds a derived component, even though Square itself has no
        // registered name.
        EXPECT_EQ(coded->GetComponentByTypeName("TestShape"), coded->GetComponent<Square>());
        for (GameObject* o : {named, copied}) {
            ASSERT_NE(o->GetComponent<Shape>(), nullptr);
            EXPECT_EQ(o->GetComponent<Shape>()->Sides(), 3);
            EXPECT_EQ(o->GetComponent<Shape>(), o->GetComponent<Triangle>());
            EXPECT_EQ(o->GetComponent<Square>(), nullptr);
            EXPECT_EQ(o->GetComponent<Tappable>(), nullptr);
            EXPECT_EQ(o->GetComponentByTypeName("TestShape"), o->GetComponent<Triangle>());
        }
        // The object has no children, so the search has to include the object it starts from.
        EXPECT_EQ(coded->GetComponentInChildren<Button>()->label, "coded");
    }
}
