/*
 * Builds a two-box figure in a live scene, has it drawn into a small in-memory canvas, and judges
 * the picture by sampling pixels at fixed places. The fixture makes the figure and remembers its
 * head; each test picks the colours, camera angles and framing, then reads colour and alpha back.
 * Those sample places fit the figure's proportions and the share passed in, so a change to either
 * means choosing them again.
 */
#include "content/icons/MeshPortrait.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"

namespace {

using engine::Vec3;
using engine::Vec4;

class MeshPortraitTest : public ::testing::Test {
  protected:
    // A figure of two boxes: a tall body and a head on top of it.
    engine::GameObject& Figure(const Vec4& body_colour, bool head_glows = false) {
        // The root carries no mesh itself, so a portrait of it must come from its children. The
        // body spans heights 0 to 1 (centre 0.5, height 1.0) and the head 1.0 to 1.4 (centre 1.2,
        // height 0.4), so they touch without overlapping.
        engine::GameObject& root = engine.scene().CreateGameObject("Figure");
        Part(root, "Body", {0.0f, 0.5f, 0.0f}, {0.6f, 1.0f, 0.4f}, body_colour, false);
        head =
            &Part(root, "Head", {0.0f, 1.2f, 0.0f}, {0.4f, 0.4f, 0.4f}, {0.2f, 0.9f, 0.3f, 1.0f}, head_glows);
        return root;
    }

    engine::GameObject& Part(engine::GameObject& parent, const char* name, Vec3 at, Vec3 size,
                             const Vec4& colour, bool glows) {
        engine::GameObject& part = engine.scene().CreateGameObject(name, &parent);
        part.transform().SetLocalPosition(at);
        auto& renderer = part.AddComponent<engine::MeshRenderer>();
        renderer.mesh = engine::MakeBoxMesh(size, colour);
        // Each part gets a material of its own, so a glowing head leaves the body lit.
        auto material = std::make_shared<engine::Material>();
        material->unlit = glows;
        renderer.material = material;
        return part;
    }

    engine::Engine engine;
    // Null until Figure() runs, and pointing at the head of the latest figure; the scene is where
    // the object lives.
    engine::GameObject* head = nullptr;
};

TEST_F(MeshPortraitTest, DrawsTheFigureInItsColoursWithAnInkOutlineOnAClearGround) {
    icons::Canvas canvas(64, 64);
    ASSERT_TRUE(icons::DrawMeshPortrait(canvas, Figure({0.9f, 0.1f, 0.1f, 1.0f}),
                                        {.yaw_deg = 0.0f, .pitch_deg = 0.0f, .share = 1.3f}));
    // The body fills the lower middle and shows red, lit but not washed out.
    const Vec4 body = canvas.PixelAt(32, 48);
    EXPECT_GT(body.a, 0.99f);
    EXPECT_GT(body.r, 0.3f);
    EXPECT_GT(body.r, 2.0f * body.g);
    // The head sits above it, green.
    const Vec4 face = canvas.PixelAt(32, 14);
    EXPECT_GT(face.g, face.r);
    // Nothing beside the figure; a dark line round it.
    EXPECT_EQ(canvas.PixelAt(2, 2).a, 0.0f);
    EXPECT_EQ(canvas.PixelAt(61, 40).a, 0.0f);
    // Walks the left half of one body row. The alpha test keeps the clear ground from counting as
    // dark, and the red face is too bright to count, which leaves the outline.
    int dark_edge = 0;
    for (int x = 0; x < 32; ++x) {
        const Vec4 p = canvas.PixelAt(x, 48);
        if (p.a > 0.5f && p.r < 0.2f && p.g < 0.2f && p.b < 0.2f) ++dark_edge;
    }
    EXPECT_GE(dark_edge, 1);
}

TEST_F(MeshPortraitTest, FramesOnTheFaceWhenGivenOne) {
    engine::GameObject& figure = Figure({0.5f, 0.5f, 0.5f, 1.0f});
    icons::Canvas whole(64, 64), framed(64, 64);
    ASSERT_TRUE(icons::DrawMeshPortrait(whole, figure, {.yaw_deg = 0.0f, .pitch_deg = 0.0f, .share = 1.3f}));
    ASSERT_TRUE(icons::DrawMeshPortrait(framed, figure,
                                        {.yaw_deg = 0.0f, .pitch_deg = 0.0f, .face = head, .share = 0.5f}));
    // Framed on the head, the picture is wider filled: the head spans more columns.
    auto head_width = [](const icons::Canvas& c, int row) {
        int n = 0;
        for (int x = 0; x < 64; ++x) {
            const Vec4 p = c.PixelAt(x, row);
            // Only the head is greener than it is red (0.9 against 0.2); the grey body has equal
            // channels, so it adds nothing to the width.
            n += p.a > 0.5f && p.g > p.r ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(head_width(framed, 12), 2 * head_width(whole, 14));
}

TEST_F(MeshPortraitTest, GlowingPartsIgnoreTheLight) {
    icons::Canvas canvas(64, 64);
    ASSERT_TRUE(icons::DrawMeshPortrait(canvas, Figure({0.5f, 0.5f, 0.5f, 1.0f}, true),
                                        {.yaw_deg = 0.0f, .pitch_deg = 0.0f, .share = 1.3f}));
    const Vec4 face = canvas.PixelAt(32, 14);
    EXPECT_GT(face.g, 0.95f);  // brighter than any lit green of 0.9 gets
}

TEST_F(MeshPortraitTest, AnObjectWithoutMeshesDrawsNothing) {
    icons::Canvas canvas(16, 16);
    engine::GameObject& empty = engine.scene().CreateGameObject("Empty");
    // A child without a renderer makes the search go below the root and still find nothing.
    engine.scene().CreateGameObject("Child", &empty);
    EXPECT_FALSE(icons::DrawMeshPortrait(canvas, empty));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(canvas.PixelAt(x, y).a, 0.0f);
}

}  // namespace
