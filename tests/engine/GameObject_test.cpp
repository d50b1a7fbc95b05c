/*
 * Checks the life of scene objects and their components: the order of hooks, active state,
 * destruction, lookups, hierarchy and prefab copies. Each test builds its own engine and runs
 * frames by hand, which separates what a call does at once from what waits for a frame. Journal
 * components append "name:Hook" to a vector owned by the test, and Ref handles show when an object
 * is really gone. The vector must be declared before the engine, because locals are destroyed in
 * reverse order and teardown still writes to it.
 */
#include "engine/core/game_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/prefab.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Ref;
using testing::ElementsAre;
using testing_support::EngineFixture;
using testing_support::Journal;

namespace {

// The value lets a test change one copy and see that another keeps its own.
struct Marker : engine::Component {
    int value = 0;
};
// A second type, so a lookup has to tell components apart by type.
struct Other : engine::Component {};

TEST(GameObject, LifecycleOrderForAnObjectMadeOutsideABuild) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    EngineFixture f;
    auto& o = f.Make("o");
    auto& c = o.AddComponent<Journal>(j, "a");
    // Update and LateUpdate are logged on request; tests that leave this off see no per-frame
    // entries after Start.
    c.log_updates = true;
    // Both hooks run inside AddComponent. Start waits for the first frame and comes right before
    // the first Update.
    EXPECT_THAT(j, ElementsAre("a:Awake", "a:OnEnable"));
    f.Frames(1);
    EXPECT_THAT(j, ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"));
}

// Marked as only changing the picture.
struct Drawing : Journal {
    // The mark belongs to the type, so it holds for every Drawing. It affects Update and
    // LateUpdate, not the other hooks.
    static constexpr bool kOnlyDraws = true;
    using Journal::Journal;
};

// A device that draws: what only draws is never left out there, whatever the config says.
struct DrawingPlatform : engine::Platform {
    bool headless() const override { return false; }
};

TEST(GameObject, DrawOnlyWorkIsLeftOutOnlyWhenNothingIsDrawnAndTheConfigAsks) {
    struct Case {
        bool skip_asked;
        bool drawing_device;
        bool left_out;
    };
    // Work is left out for one combination: the config asks and the device does not draw. Asking
    // on a drawing device changes nothing.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "skip asked " << c.skip_asked << ", device draws " << c.drawing_device);
        std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
        engine::EngineConfig config = EngineFixture::MakeConfig();
        config.skip_draw_only_work = c.skip_asked;
        // With a null platform the engine counts as headless, which the second case relies on.
        engine::Engine e(config, c.drawing_device ? std::make_unique<DrawingPlatform>() : nullptr);
        EXPECT_EQ(e.skipsDrawOnlyWork(), c.left_out);
        auto& o = e.scene().CreateGameObject("o");
        auto& drawing = o.AddComponent<Drawing>(j, "d");
        auto& plain = o.AddComponent<Journal>(j, "p");
        drawing.log_updates = plain.log_updates = true;
        drawing.RegisterOperation("Later", [&] { drawing.Note("Later"); });
        // The delay is shorter than a frame, so the call falls due within the single RunFrame
        // below, after Update and before LateUpdate.
        drawing.Invoke("Later", 0.01f);
        e.RunFrame();
        if (c.left_out) {
            // Its other hooks and its delayed calls still run.
            EXPECT_THAT(j, ElementsAre("d:Awake", "d:OnEnable", "p:Awake", "p:OnEnable", "d:Start", "p:Start",
                                       "p:Update", "d:Later", "p:LateUpdate"));
        } else {
            EXPECT_THAT(j, ElementsAre("d:Awake", "d:OnEnable", "p:Awake", "p:OnEnable", "d:Start", "p:Start",
                                       "d:Update", "p:Update", "d:Later", "d:LateUpdate", "p:LateUpdate"));
        }
        // Destroyed cleanly either way.
        e.scene().Destroy(drawing);
        e.RunFrame();
        EXPECT_EQ(o.GetComponent<Drawing>(), nullptr);
    }
}

TEST(GameObject, BuildScopeDefersAwakeUntilTheTreeExists) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    EngineFixture f;
    {
        // The braces matter: the held-back hooks run when the scope is destroyed, so the order can
        // be checked only after the block.
        engine::Scene::BuildScope scope(f.scene());
        auto& parent = f.Make("p");
        parent.AddComponent<Journal>(j, "p");
        auto& child = f.Make("c", &parent);
        child.AddComponent<Journal>(j, "c");
        EXPECT_TRUE(j.empty());
    }
    // The parent gets both Awake and OnEnable before the child gets either; it is not all Awakes
    // first.
    EXPECT_THAT(j, ElementsAre("p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"));
}

TEST(GameObject, SetActiveRunsEnableAndDisableOnTheSubtreeOnlyWhenTheEffectiveStateChanges) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    EngineFixture f;
    auto& parent = f.Make("p");
    auto& child = f.Make("c", &parent);
    child.AddComponent<Journal>(j, "c");
    // Drops the Awake and OnEnable from creation.
    j.clear();
    parent.SetActive(false);
    EXPECT_THAT(j, ElementsAre("c:OnDisable"));
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched by its parent; the effective state needs the flag of the
    // object and of its ancestors.
    EXPECT_TRUE(child.activeSelf());
    child.SetActive(false);  // already inactive in the hierarchy: nothing runs
    // The child's own flag is now off, so showing the parent does not bring it back.
    parent.SetActive(true);
    EXPECT_THAT(j, ElementsAre("c:OnDisable"));
    // Now both flags are on and the effective state really changes, so OnEnable runs once.
    child.SetActive(true);
    EXPECT_THAT(j, ElementsAre("c:OnDisable", "c:OnEnable"));
}

TEST(GameObject, ComponentOnAnInactiveObjectAwakesWhenFirstShown) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    EngineFixture f;
    auto& o = f.Make("o");
    o.SetActive(false);
    o.AddComponent<Journal>(j, "x");
    EXPECT_TRUE(j.empty());
    // Passing frames do not wake it either; only showing the object does.
    f.Frames(1);
    EXPECT_TRUE(j.empty());
    o.SetActive(true);
    f.Frames(1);
    EXPECT_THAT(j, ElementsAre("x:Awake", "x:OnEnable", "x:Start"));
}

TEST(GameObject, DisabledComponentIsNotUpdatedAndGetsHooks) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    EngineFixture f;
    auto& c = f.Make("o").AddComponent<Journal>(j, "x");
    c.log_updates = true;
    f.Frames(1);
    j.clear();
    c.SetEnabled(false);
    // Two frames with update logging on add nothing while the component is disabled.
    f.Frames(2);
    c.SetEnabled(true);
    // Enabling again does not repeat Awake or Start, and no frame has run since, so there is no
    // Update either.
    EXPECT_THAT(j, ElementsAre("x:OnDisable", "x:OnEnable"));
}

TEST(GameObject, DestroyHappensAtTheEndOfTheFrameAndClearsReferences) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    EngineFixture f;
    auto& o = f.Make("o");
    o.AddComponent<Journal>(j, "x");
    auto& child = f.Make("child", &o);
    auto& marker = child.AddComponent<Marker>();
    // Refs do not keep their targets alive: they turn false once the target is destroyed, here
    // both for the object and for a component on its child.
    Ref<GameObject> ref(&o);
    Ref<Marker> marker_ref(&marker);
    f.scene().Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    f.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(marker_ref);
    // Start is in the list because the object had not yet lived through a frame, and it still
    // takes part in the one that destroys it.
    EXPECT_THAT(j, ElementsAre("x:Awake", "x:OnEnable", "x:Start", "x:OnDisable", "x:OnDestroy"));
    EXPECT_EQ(f.scene().Find("o"), nullptr);
}

TEST(GameObject, DelayedDestroyWaitsForScaledTime) {
    EngineFixture f;  // 1/30 s frames
    auto& o = f.Make("o");
    Ref<GameObject> ref(&o);
    f.scene().Destroy(o, 1.0f);
    // 29 frames of 1/30 s make about 0.97 s, just short of the delay. The two after them reach 31,
    // one more than needed, so rounding cannot decide the result.
    f.Frames(29);
    EXPECT_TRUE(ref);
    f.Frames(2);
    EXPECT_FALSE(ref);

    auto& slow = f.Make("slow");
    Ref<GameObject> slow_ref(&slow);
    f.engine.time().time_scale = 0.0f;
    f.scene().Destroy(slow, 0.5f);
    // Two seconds' worth of frames, but at scale 0 none of it counts towards the delay.
    f.Frames(60);
    EXPECT_TRUE(slow_ref);
    f.engine.time().time_scale = 1.0f;
    // 0.5 s is 15 frames; the sixteenth leaves room for rounding.
    f.Frames(16);
    EXPECT_FALSE(slow_ref);
}

TEST(GameObject, DestroyingAComponentLeavesTheObject) {
    EngineFixture f;
    auto& o = f.Make("o");
    auto& m = o.AddComponent<Marker>();
    Ref<Marker> ref(&m);
    f.scene().Destroy(m);
    f.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    EXPECT_NE(f.scene().Find("o"), nullptr);
}

TEST(GameObject, ComponentLookupsOnSelfParentsAndChildren) {
    EngineFixture f;
    auto& root = f.Make("root");
    auto& root_marker = root.AddComponent<Marker>();
    auto& mid = f.Make("mid", &root);
    auto& leaf = f.Make("leaf", &mid);
    auto& leaf_other = leaf.AddComponent<Other>();
    auto& hidden = f.Make("hidden", &root);
    auto& hidden_other = hidden.AddComponent<Other>();
    hidden.SetActive(false);

    // The search climbs past mid, which has no Marker, up to root.
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &root_marker);
    EXPECT_EQ(mid.GetComponent<Marker>(), nullptr);
    // The object hidden is inactive and is skipped unless the argument true asks for inactive
    // ones, which raises the count from 1 to 2.
    EXPECT_EQ(root.GetComponentInChildren<Other>(), &leaf_other);
    EXPECT_EQ(root.GetComponentsInChildren<Other>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Other>(true).size(), 2u);
    // The search starts at the object itself, so its own component is found.
    EXPECT_EQ(hidden.GetComponentInChildren<Other>(true), &hidden_other);
    // Find takes a path from the root or a bare name at any depth.
    EXPECT_EQ(f.scene().Find("root/mid/leaf"), &leaf);
    EXPECT_EQ(f.scene().Find("leaf"), &leaf);
}

TEST(GameObject, LookupsFollowComponentsAddedAndDestroyed) {
    EngineFixture f;
    auto& o = f.Make("o");
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);  // a remembered miss must not outlive an add
    auto& m = o.AddComponent<Marker>();
    EXPECT_EQ(o.GetComponent<Marker>(), &m);
    // Asking for the base type finds a derived component.
    EXPECT_EQ(o.GetComponent<engine::Component>(), &m);
    f.scene().Destroy(m);
    f.Frames(1);
    // A remembered hit must be dropped as well, or this would return a dangling pointer.
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(o.GetComponent<engine::Component>(), nullptr);
}

TEST(GameObject, SiblingOrderCanBeChanged) {
    EngineFixture f;
    auto& p = f.Make("p");
    auto& a = f.Make("a", &p);
    auto& b = f.Make("b", &p);
    auto& c = f.Make("c", &p);
    // The order goes from a, b, c to c, a, b, and after the next move to c, b, a, which leaves b
    // at index 1.
    c.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &c);
    EXPECT_EQ(p.GetChild(1), &a);
    a.SetAsLastSibling();
    EXPECT_EQ(p.GetChild(2), &a);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
}

TEST(GameObject, ReparentingKeepsWorldPoseAndRefusesCycles) {
    EngineFixture f;
    auto& a = f.Make("a");
    a.transform().SetLocalPosition({10, 0, 0});
    a.transform().SetLocalEulerAngles({0, 90, 0});
    auto& b = f.Make("b");
    b.transform().SetLocalPosition({10, 0, 5});
    // The local pose is recomputed so that the world pose stays. Had the local (10, 0, 5) been
    // kept, a's quarter turn and offset would put b at (15, 0, -10).
    b.SetParent(&a);
    EXPECT_NEAR(b.transform().position().x, 10.0f, 1e-4);
    EXPECT_NEAR(b.transform().position().z, 5.0f, 1e-4);
    // Accepting this would make a its own ancestor, and walks up the parents would not end.
    a.SetParent(&b);  // b is a's child: refused
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST(GameObject, InstantiatedCopiesAreIndependentAndWiredIntoThemselves) {
    EngineFixture f;
    struct Link : engine::Component {
        Ref<Marker> target;
    };
    // The link points at a marker inside the tree being built, so each copy has to end up with a
    // link to its own body.
    auto prefab = engine::MakePrefab("hero", [](GameObject& root) {
        auto& body = root.scene().CreateGameObject("body", &root);
        auto& marker = body.AddComponent<Marker>();
        root.AddComponent<Link>().target = Ref<Marker>(&marker);
    });
    auto& one = f.scene().Instantiate(*prefab, {1, 2, 3}, engine::QuatIdentity());
    auto& two = f.scene().Instantiate(*prefab);
    auto* link_one = one.GetComponent<Link>();
    auto* link_two = two.GetComponent<Link>();
    // Stops the test here if a link is empty, since the lines below dereference both.
    ASSERT_TRUE(link_one->target && link_two->target);
    EXPECT_NE(link_one->target.get(), link_two->target.get());
    // Being different is not enough: the target must also lie within the copy that holds the link.
    EXPECT_TRUE(link_one->target->gameObject().IsChildOf(one));
    link_one->target->value = 7;
    EXPECT_EQ(link_two->target->value, 0);
    EXPECT_EQ(one.transform().position(), engine::Vec3(1, 2, 3));
}

}  // namespace
