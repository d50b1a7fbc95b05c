// The box mesh the floors use until they have art: its size, faces and winding.
#include <gtest/gtest.h>

#include "engine/render/MeshShapes.h"

namespace {

TEST(BoxMesh, SixOutwardFacesClockwiseSeenFromOutside) {
    const engine::Vec3 size(2.0f, 0.5f, 4.0f);
    const engine::MeshPtr box = engine::MakeBoxMesh(size, {0.2f, 0.4f, 0.6f, 1.0f});
    ASSERT_EQ(box->vertices.size(), 24u);
    ASSERT_EQ(box->indices.size(), 36u);
    engine::Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : box->vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_EQ(v.color, engine::Vec4(0.2f, 0.4f, 0.6f, 1.0f));
        // Each face's normal points away from the centre, through that face.
        EXPECT_NEAR(glm::dot(v.normal, v.position), glm::dot(glm::abs(v.normal), size * 0.5f), 1e-5f);
    }
    EXPECT_EQ(lo, -size * 0.5f);
    EXPECT_EQ(hi, size * 0.5f);
    for (size_t i = 0; i < box->indices.size(); i += 3) {
        const auto& a = box->vertices[box->indices[i]];
        const auto& b = box->vertices[box->indices[i + 1]];
        const auto& c = box->vertices[box->indices[i + 2]];
        // Left-handed: a clockwise triangle seen from its front has cross(b - a, c - a)
        // pointing toward the viewer, along the outward normal.
        EXPECT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0.0f)
            << i;
    }
}

}  // namespace
