/*
 * Builds small meshes with MeshBuilder and checks their bounds, colours, winding and triangle
 * counts. Each test adds shapes to a builder, and Build turns what has been gathered into a mesh,
 * which most tests then hand to MeshFault. Bounds are worked out by hand from the arguments, so
 * they also fix where a shape has its origin: some are centred, others stand on the ground plane.
 * Later tests cover corners in either order, two-sided faces, collapsed quads, appended meshes and
 * the turn helpers.
 */
#include "content/models/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/MeshShapes.h"
#include "support/MeshChecks.h"

namespace {

using content_tests::MeshFault;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using models::MeshBuilder;
using models::Place;
using models::Rgb;

const Vec4 kRed = Rgb(1.0f, 0.0f, 0.0f);

struct ShapeCase {
    const char* name;
    // Adds the shape to an empty builder, so the bounds below belong to that shape alone.
    std::function<void(MeshBuilder&)> build;
    Vec3 min;  // expected bounds of the shape
    Vec3 max;
};

void ExpectBounds(const engine::Mesh& mesh, const Vec3& min, const Vec3& max) {
    // Starts from reversed extremes, so the first vertex replaces both. A mesh without vertices
    // keeps them and fails the checks.
    Vec3 lo(1e30f), hi(-1e30f);
    for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(lo[i], min[i], 1e-3f) << mesh.name << " axis " << i;
        EXPECT_NEAR(hi[i], max[i], 1e-3f) << mesh.name << " axis " << i;
    }
}

TEST(MeshBuilderShapes, EveryShapeIsSoundAndWhereItShouldBe) {
    // Round shapes use segment counts divisible by four, so vertices fall on the axes and the
    // bounds reach the full radius. The short capsule asks for a height of 0.4, less than its two
    // caps of radius 0.5, and comes out 1.0 tall. The arc runs from +Z to +X: its outer edge is at
    // 1 + 0.2 / 2 = 1.1 at the head, but only at 1.025 where it starts.
    const std::vector<ShapeCase> cases = {
        {"box",
         [](MeshBuilder& m) {
             // Sizes are full edge lengths around the centre, so 2 wide reaches from -1 to 1.
             m.Box({2.0f, 1.0f, 4.0f}, kRed);
         },
         {-1.0f, -0.5f, -2.0f},
         {1.0f, 0.5f, 2.0f}},
        {"bevel box",
         [](MeshBuilder& m) {
             // The bevel is cut out of the box and does not add to it, so the bounds are those of
             // the plain size.
             m.BevelBox({2.0f, 1.0f, 2.0f}, 0.2f, kRed, kRed);
         },
         {-1.0f, -0.5f, -1.0f},
         {1.0f, 0.5f, 1.0f}},
        {"cylinder",
         [](MeshBuilder& m) { m.Cylinder(0.5f, 0.5f, 2.0f, 12, kRed); },
         {-0.5f, 0.0f, -0.5f},
         {0.5f, 2.0f, 0.5f}},
        {"cone",
         [](MeshBuilder& m) { m.Cylinder(1.0f, 0.0f, 1.0f, 4, kRed, {}, false); },
         {-1.0f, 0.0f, -1.0f},
         {1.0f, 1.0f, 1.0f}},
        {"ellipsoid",
         [](MeshBuilder& m) {
             // These are radii, unlike the edge lengths of a box: 2 in y makes the shape 4 tall.
             m.Sphere({1.0f, 2.0f, 0.5f}, 12, 8, kRed);
         },
         {-1.0f, -2.0f, -0.5f},
         {1.0f, 2.0f, 0.5f}},
        {"capsule",
         [](MeshBuilder& m) { m.Capsule(0.25f, 2.0f, 8, kRed); },
         {-0.25f, 0.0f, -0.25f},
         {0.25f, 2.0f, 0.25f}},
        {"short capsule",
         [](MeshBuilder& m) { m.Capsule(0.5f, 0.4f, 8, kRed); },
         {-0.5f, 0.0f, -0.5f},
         {0.5f, 1.0f, 0.5f}},
        {"torus",
         [](MeshBuilder& m) { m.Torus(1.0f, 0.25f, 16, 8, kRed); },
         {-1.25f, -0.25f, -1.25f},
         {1.25f, 0.25f, 1.25f}},
        {"disc",
         [](MeshBuilder& m) { m.Annulus(0.0f, 1.0f, 16, kRed, kRed); },
         {-1.0f, 0.0f, -1.0f},
         {1.0f, 0.0f, 1.0f}},
        {"two-sided ring",
         [](MeshBuilder& m) { m.Annulus(0.5f, 1.0f, 16, kRed, kRed, {}, true); },
         {-1.0f, 0.0f, -1.0f},
         {1.0f, 0.0f, 1.0f}},
        // The band widens toward the head of its sweep.
        {"arc",
         [](MeshBuilder& m) { m.ArcBand(1.0f, 0.2f, 0.0f, 90.0f, 8, kRed); },
         {0.0f, 0.0f, 0.0f},
         {1.1f, 0.0f, 1.025f}},
        {"terrain",
         [](MeshBuilder& m) {
             // The ground is centred, so x runs from -2 to 2 and the height 0.25 * x from -0.5 to
             // 0.5.
             m.Terrain(
                 {4.0f, 4.0f}, 4, [](Vec2 p) { return 0.25f * p.x; }, [](Vec2) { return kRed; });
         },
         {-2.0f, -0.5f, -2.0f},
         {2.0f, 0.5f, 2.0f}},
        {"dome",
         [](MeshBuilder& m) { m.Dome(10.0f, 12, 4, [](float) { return kRed; }); },
         {-10.0f, -1.197f, -10.0f},
         {10.0f, 10.0f, 10.0f}},
        {"turned capsule",
         [](MeshBuilder& m) {
             // The turn comes before the move. TurnX(90) lays the capsule from +Y along +Z, giving
             // z from 0 to 2, and the offset then lifts its axis to y = 1, so y spans 0.75 to
             // 1.25.
             m.Capsule(0.25f, 2.0f, 8, kRed, {{0.0f, 1.0f, 0.0f}, models::TurnX(90.0f)});
         },
         {-0.25f, 0.75f, 0.0f},
         {0.25f, 1.25f, 2.0f}},
    };
    for (const ShapeCase& c : cases) {
        MeshBuilder m;
        c.build(m);
        const engine::MeshPtr mesh = m.Build(c.name);
        // Stops here for an empty mesh, as the loop over its vertices would otherwise pass without
        // checking anything.
        ASSERT_FALSE(mesh->indices.empty()) << c.name;
        EXPECT_EQ(MeshFault(*mesh), "") << c.name;
        ExpectBounds(*mesh, c.min, c.max);
        for (const auto& v : mesh->vertices)
            ASSERT_EQ(Vec3(v.color), Vec3(kRed)) << c.name;  // an arc fades its alpha only
    }
}

TEST(MeshBuilderShapes, FacesFollowTheEnginesWindingWhateverOrderCornersComeIn) {
    // The engine's own box is the reference for which side of a triangle is its front.
    EXPECT_EQ(MeshFault(*engine::MakeBoxMesh({1.0f, 2.0f, 3.0f})), "");
    // A quad facing up, listed both ways round, comes out facing up both times.
    for (bool reversed : {false, true}) {
        MeshBuilder m;
        const Vec3 a(0, 0, 0), b(0, 0, 1), c(1, 0, 1), d(1, 0, 0);
        if (reversed)
            m.Quad(a, d, c, b, kRed);
        else
            m.Quad(a, b, c, d, kRed);
        const engine::MeshPtr mesh = m.Build("quad");
        // Two triangles of three indices each, so neither order of corners loses or doubles a
        // face.
        ASSERT_EQ(mesh->indices.size(), 6u);
        EXPECT_EQ(MeshFault(*mesh), "");
        const Vec3 n = mesh->vertices[0].normal;
        EXPECT_NEAR(std::abs(n.y), 1.0f, 1e-5f);
    }
}

TEST(MeshBuilderShapes, TwoSidedShapesHaveAFaceEachWay) {
    MeshBuilder one, both;
    one.Quad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, kRed);
    both.Quad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, kRed, {}, true);
    EXPECT_EQ(both.triangleCount(), 2 * one.triangleCount());
    const engine::MeshPtr mesh = both.Build("both");
    // Counting by normal works because a vertex holds a single normal, so the two sides cannot
    // share vertices.
    int up = 0, down = 0;
    for (const auto& v : mesh->vertices)
        (v.normal.y > 0 ? up : down)++;
    EXPECT_EQ(up, down);
}

TEST(MeshBuilderShapes, DegenerateCornersLeaveNoEmptyTriangles) {
    // A quad with two corners in one place is a triangle; a flat line is nothing.
    MeshBuilder m;
    // The last two corners coincide, so one of the quad's two triangles has no area and is
    // dropped.
    m.Quad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 1}, kRed);
    EXPECT_EQ(m.triangleCount(), 1u);
    // All four corners lie on the X axis, so nothing is added and the count stays at 1 from the
    // quad before.
    m.Quad({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, kRed);
    EXPECT_EQ(m.triangleCount(), 1u);
    EXPECT_EQ(MeshFault(*m.Build("degenerate")), "");
}

TEST(MeshBuilderShapes, AppendMovesAnotherMeshAndKeepsItsTriangles) {
    const engine::MeshPtr box = engine::MakeBoxMesh({1.0f, 1.0f, 1.0f});
    MeshBuilder m;
    // The turned unit box covers x from 4.5 to 5.5, and the quarter turn leaves its extents as
    // they were. The second box goes in without a place and stays around the origin, so together
    // they span -0.5 to 5.5.
    m.Append(*box, {{5.0f, 0.0f, 0.0f}, models::TurnY(90.0f)});
    m.Append(*box);
    const engine::MeshPtr mesh = m.Build("two boxes");
    EXPECT_EQ(mesh->indices.size(), 2 * box->indices.size());
    EXPECT_EQ(MeshFault(*mesh), "");
    ExpectBounds(*mesh, {-0.5f, -0.5f, -0.5f}, {5.5f, 0.5f, 0.5f});
}

TEST(MeshBuilderShapes, TurnsFollowTheEngineAxes) {
    // A yaw of +90 takes forward (+Z) to right (+X); TurnYTo aims +Y anywhere, straight down included.
    EXPECT_NEAR(glm::length(models::TurnY(90.0f) * Vec3(0, 0, 1) - Vec3(1, 0, 0)), 0.0f, 1e-5f);
    // Straight up and straight down are the delicate directions: both are parallel to +Y, so a
    // cross product with it is zero and yields no axis to turn about. The third direction is not
    // of unit length, hence the normalize in the comparison.
    for (const Vec3 dir : {Vec3(1, 0, 0), Vec3(0, -1, 0), Vec3(0.3f, 0.5f, -2.0f), Vec3(0, 1, 0)})
        EXPECT_NEAR(glm::length(models::TurnYTo(dir) * Vec3(0, 1, 0) - glm::normalize(dir)), 0.0f, 1e-5f);
}

}  // namespace
