/*
 * Checks transforms on real engine objects: facing, composition through parents, moves between
 * parents, LookAt and Euler conversion. The largest test applies 400 seeded random changes to a
 * small tree and, after each, compares the reported world values with ones worked out afresh from
 * the locals. That comparison is bit for bit, so the Walk helpers have to multiply in the same
 * order and grouping as the engine does. The other tests compare within a small tolerance.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/engine_fixture.h"

using engine::SameBits;
using engine::Vec3;
using testing_support::EngineFixture;

namespace {

// The tolerance is absolute and applies to each axis by itself. Turns by 90 degrees need it, since
// their sines and cosines leave tiny remainders where the expected value is 0.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, YawOfNinetyTurnsForwardToPlusX) {
    EngineFixture f;
    auto& o = f.Make("o");
    o.transform().SetLocalEulerAngles({0, 90, 0});
    ExpectNear(o.transform().forward(), {1, 0, 0});
    o.transform().SetLocalEulerAngles({0, -90, 0});
    ExpectNear(o.transform().forward(), {-1, 0, 0});
    o.transform().SetLocalEulerAngles({40, 0, 0});  // positive pitch looks down
    // At 40 degrees of pitch, y is -sin(40) = -0.643, just past the bound.
    EXPECT_LT(o.transform().forward().y, -0.6f);
}

TEST(Transform, WorldValuesComposeThroughParents) {
    EngineFixture f;
    auto& parent = f.Make("p");
    parent.transform().SetLocalPosition({5, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = f.Make("c", &parent);
    child.transform().SetLocalPosition({0, 0, 1});  // one unit along the parent's forward, scaled
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved by the
    // parent's (5, 0, 0).
    ExpectNear(child.transform().position(), {7, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    child.transform().SetPosition({5, 1, 0});
    // The way back: the world offset from the parent is (0, 1, 0), the yaw leaves y alone, and
    // dividing by the scale of 2 gives 0.5.
    ExpectNear(child.transform().localPosition(), {0, 0.5f, 0});
    ExpectNear(child.transform().InverseTransformPoint(child.transform().TransformPoint({1, 2, 3})),
               {1, 2, 3});
    // Sets a world rotation, so the local one has to cancel the parent's yaw of 90 degrees.
    child.transform().SetRotation(engine::QuatIdentity());
    ExpectNear(child.transform().forward(), {0, 0, 1});
}

// World values composed from the locals up the whole chain on every query: what
// the cached values must equal to the bit.
engine::Mat4 WalkMatrix(const engine::Transform& t) {
    const engine::Transform* p = t.parent();
    return p ? WalkMatrix(*p) * t.LocalMatrix() : t.LocalMatrix();
}
engine::Quat WalkRotation(const engine::Transform& t) {
    const engine::Transform* p = t.parent();
    // Normalizes at every level below the root. Doing it once at the end would give nearly the
    // same rotation but other bits.
    return p ? glm::normalize(WalkRotation(*p) * t.localRotation()) : t.localRotation();
}
Vec3 WalkScale(const engine::Transform& t) {
    const engine::Transform* p = t.parent();
    // Multiplies axis by axis and ignores rotation, so under a turned parent of uneven scale it
    // differs from the stretch in the matrix.
    return p ? WalkScale(*p) * t.localScale() : t.localScale();
}
Vec3 WalkPosition(const engine::Transform& t) {
    const engine::Transform* p = t.parent();
    // Sends the local point through the parent's matrix, with w = 1 so that translation counts. A
    // root returns its local position with no arithmetic at all.
    return p ? Vec3(WalkMatrix(*p) * engine::Vec4(t.localPosition(), 1.0f)) : t.localPosition();
}

// Reads every object, not just the changed one, since a change has to reach all descendants and
// leave other branches correct.
void ExpectMatchesWalk(const std::vector<engine::GameObject*>& objects, const std::string& step) {
    for (const engine::GameObject* o : objects) {
        const engine::Transform& t = o->transform();
        EXPECT_TRUE(SameBits(t.LocalToWorldMatrix(), WalkMatrix(t))) << o->name() << " after " << step;
        EXPECT_TRUE(SameBits(t.rotation(), WalkRotation(t))) << o->name() << " after " << step;
        EXPECT_TRUE(SameBits(t.lossyScale(), WalkScale(t))) << o->name() << " after " << step;
        EXPECT_TRUE(SameBits(t.position(), WalkPosition(t))) << o->name() << " after " << step;
    }
}

// Kept world values must follow every change above them: a local value set on an
// ancestor several levels up, world setters, and moves to another parent (with
// and without keeping the world pose), each read between changes so that stale
// caches would show.
TEST(Transform, KeptWorldValuesFollowChangesAboveThem) {
    EngineFixture f;
    std::vector<engine::GameObject*> objects;
    auto& root = f.Make("root");
    objects.push_back(&root);
    auto& a = f.Make("a", &root);
    auto& b = f.Make("b", &a);
    auto& c = f.Make("c", &b);
    auto& d = f.Make("d", &root);
    auto& e = f.Make("e", &d);
    auto& loose = f.Make("loose");
    // The tree has a chain of four (root, a, b, c), a second branch (d, e) and a separate root, so
    // moves can join and split subtrees of different depth.
    objects.insert(objects.end(), {&a, &b, &c, &d, &e, &loose});
    ExpectMatchesWalk(objects, "creation");

    // A fixed seed repeats the same steps in each run, so a failing step number can be found
    // again. The braced lists below draw their numbers from left to right, as the language
    // guarantees.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    // Scales stay well away from zero, because the world setters have to undo the parents' scale.
    std::uniform_real_distribution<float> size(0.5f, 2.0f);
    std::uniform_int_distribution<size_t> pick(0, objects.size() - 1);
    std::uniform_int_distribution<int> op(0, 7);
    for (int i = 0; i < 400; ++i) {
        engine::GameObject& o = *objects[pick(rng)];
        engine::Transform& t = o.transform();
        std::string step = std::to_string(i) + " on " + o.name() + ": ";
        switch (op(rng)) {
            case 0:
                t.SetLocalPosition({value(rng), value(rng), value(rng)});
                step += "local position";
                break;
            case 1:
                // Values up to 3 either way give pitch and roll of up to 90 degrees and yaw of up
                // to 180.
                t.SetLocalEulerAngles({value(rng) * 30, value(rng) * 60, value(rng) * 30});
                step += "local rotation";
                break;
            case 2:
                t.SetLocalScale({size(rng), size(rng), size(rng)});
                step += "local scale";
                break;
            case 3:
                t.SetPosition({value(rng), value(rng), value(rng)});
                step += "world position";
                break;
            case 4:
                t.SetEulerAngles({value(rng) * 30, value(rng) * 60, 0});
                step += "world rotation";
                break;
            case 5:
            case 6: {
                // Under another object (a cycle is refused by SetParent) or to the root.
                engine::GameObject* to = (pick(rng) % 3 == 0) ? nullptr : objects[pick(rng)];
                // The second argument, whether to keep the world pose, is drawn with even odds.
                // For the target, pick gives 0 to 6, of which 0, 3 and 6 divide by three, so three
                // draws in seven choose the root. The step text names the requested parent even
                // when a cycle was refused.
                o.SetParent(to, op(rng) % 2 == 0);
                step += "parent " + (to ? to->name() : std::string("none"));
                break;
            }
            case 7:
                t.Rotate({0, value(rng) * 10, 0});
                step += "rotate";
                break;
        }
        ExpectMatchesWalk(objects, step);
        // HasFailure also sees failed EXPECT checks. Stopping here keeps one stale value from
        // being reported again in every later step.
        if (HasFailure()) return;
    }
}

TEST(Transform, ReparentKeepingWorldPoseKeepsIt) {
    EngineFixture f;
    auto& p1 = f.Make("p1");
    p1.transform().SetLocalPosition({1, 2, 3});
    p1.transform().SetLocalEulerAngles({0, 45, 0});
    auto& p2 = f.Make("p2");
    p2.transform().SetLocalPosition({-4, 0, 1});
    p2.transform().SetLocalScale({2, 2, 2});
    auto& child = f.Make("child", &p1);
    auto& grandchild = f.Make("grandchild", &child);
    grandchild.transform().SetLocalPosition({0, 1, 0});
    const Vec3 before = grandchild.transform().position();
    // The grandchild stands at (1, 3, 3), one above p1. Under p2's scale of 2 the child's local
    // scale has to become 0.5, or the grandchild would end up two above it.
    child.SetParent(&p2, true);
    ExpectNear(grandchild.transform().position(), before);
    // Now it follows its new parent, and no longer the old one.
    p2.transform().SetLocalPosition({-4, 3, 1});
    // The rise is 3 and not 6, because p2's scale acts on its children and not on its own
    // position.
    ExpectNear(grandchild.transform().position(), before + Vec3(0, 3, 0));
    p1.transform().SetLocalPosition({9, 9, 9});
    ExpectNear(grandchild.transform().position(), before + Vec3(0, 3, 0));
}

TEST(Transform, LookAtKeepsUpUp) {
    EngineFixture f;
    auto& o = f.Make("o");
    o.transform().SetPosition({0, 0, 0});
    o.transform().LookAt({3, 2, 3});
    const Vec3 fwd = o.transform().forward();
    ExpectNear(fwd, glm::normalize(Vec3(3, 2, 3)));
    EXPECT_NEAR(o.transform().right().y, 0.0f, 1e-5);  // no roll
    EXPECT_GT(o.transform().up().y, 0.0f);
    // Straight up is still a valid rotation.
    o.transform().LookAt({0, 5, 0});
    // Here the view direction is parallel to world up, so their cross product is zero and
    // normalizing it would give NaN.
    ExpectNear(o.transform().forward(), {0, 1, 0});
    // Looking at itself changes nothing.
    const auto before = o.transform().rotation();
    o.transform().LookAt(o.transform().position());
    // The target equals the position, so there is no direction to turn to. A dot product of 1
    // between unit quaternions means the same rotation.
    EXPECT_FLOAT_EQ(glm::dot(before, o.transform().rotation()), 1.0f);
}

TEST(Transform, EulerRoundTrip) {
    const Vec3 angles[] = {{10, 20, 30}, {40, 350, 0}, {0, 270, 0}, {89, 45, 0}};
    for (const auto& a : angles) {
        const Vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(a));
        const auto q1 = engine::QuatFromEuler(a);
        const auto q2 = engine::QuatFromEuler(back);
        // Compares rotations and not angles, since different triples can mean the same turn, such
        // as 350 and -10 degrees. The absolute value is needed because q and -q are the same
        // rotation.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-4) << a.x << "," << a.y << "," << a.z;
    }
}

}  // namespace
