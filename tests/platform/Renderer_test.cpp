// The GL renderer on a virtual display with Mesa's software renderer: its programs
// in both GLSL dialects, and what frames of small scenes look like.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <memory>

#include "base/log.h"
#include "common/Picture.h"
#include "common/TempFolder.h"
#include "common/VirtualDisplay.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/Renderer.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/DriverAllocations.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using testing_support::Picture;

// The tests sample fixed pixels of this size: the centre is (80, 60), and (2, 2) lies in the top
// left corner, clear of the unit boxes.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
// Channels run from 0 to 1 here but from 0 to 255 in a picture, so this colour is expected as
// about (25.5, 51, 76.5).
const Vec4 kBackground(0.1f, 0.2f, 0.3f, 1.0f);

// What one Draw() leaves behind. It holds values rather than pointers into the engine, so a test
// can compare several frames after their engines are gone.
struct Frame {
    Picture picture;
    engine::Renderer::Stats stats;
    std::vector<std::string> warnings;
};

// Shares one virtual display across the suite, while Draw() opens a new platform and engine each
// time, so no scene or renderer state passes from one frame to the next.
class RendererTest : public testing::Test {
  protected:
    // A display that failed to start is kept rather than dropped, so that SetUp() can fail each
    // test with its error text.
    static void SetUpTestSuite() {
        display_ = std::make_unique<testing_support::VirtualDisplay>();
        if (display_->ok()) display_->UseInThisProcess();
    }
    static void TearDownTestSuite() { display_.reset(); }
    void SetUp() override { ASSERT_TRUE(display_->ok()) << display_->error(); }

    // Draws one frame of what `build` makes, with the screen switches `screen` sets.
    Frame Draw(const std::function<void(engine::Engine&)>& build,
               const std::function<void(engine::Screen&)>& screen = {}) {
        engine::SdlPlatformSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.audio = false;
        // Every Draw() in a test writes this same file; the picture is loaded before returning, so
        // a later call may overwrite it.
        settings.screenshot_path = (folder_ / "frame.png").string();
        std::string error;
        auto platform = engine::SdlPlatform::Open(settings, error);
        EXPECT_TRUE(platform) << error;
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded above and an empty frame goes back.
        if (!platform) return {};
        // Taken before the move below: the engine then owns the platform, and this pointer is the
        // way to reach its renderer and screenshot state. It must not outlive `e`.
        engine::SdlPlatform* window = platform.get();
        engine::Engine e({}, std::move(platform));
        auto capture = std::make_shared<base::CaptureSink>();
        e.log().AddSink(capture);
        // Both effects are off unless asked for, which keeps plain colours predictable. `screen`
        // runs afterwards so that it can turn them on again, and before the frame is drawn.
        e.screen().post_processing = false;
        e.screen().shadows = false;
        if (screen) screen(e.screen());
        build(e);
        e.RunFrame();
        Frame frame;
        // The file exists only once RunFrame() has drawn and saved the frame, so the order of
        // these two steps matters.
        frame.picture = Picture::Load(settings.screenshot_path);
        frame.stats = window->renderer().stats();
        for (const auto& line : capture->Entries())
            if (line.level == base::LogLevel::Warning) frame.warnings.push_back(line.message);
        EXPECT_TRUE(window->screenshotWritten()) << window->screenshotError();
        return frame;
    }

    static engine::Camera& Camera(engine::Engine& e, Vec3 at, Vec3 look) {
        engine::GameObject& o = e.scene().CreateGameObject("Main Camera");
        o.SetTag("MainCamera");
        o.transform().SetPosition(at);
        o.transform().LookAt(look);
        auto& camera = o.AddComponent<engine::Camera>();
        camera.backgroundColor = kBackground;
        return camera;
    }
    // Each box gets a mesh and material of its own, so a caller can swap either through the
    // returned renderer without touching other boxes.
    static engine::MeshRenderer& Box(engine::Engine& e, Vec3 at, Vec3 size, Vec4 color, bool unlit = false) {
        engine::GameObject& o = e.scene().CreateGameObject("Box");
        o.transform().SetPosition(at);
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.mesh = engine::MakeBoxMesh(size);
        auto m = std::make_shared<engine::Material>();
        m->color = color;
        m->unlit = unlit;
        r.material = m;
        return r;
    }
    // Measures the straight-line distance over red, green and blue together and ignores alpha.
    // Against kBackground, a pixel of (26, 51, 77) is about 0.7 away and passes the default of 3.
    static bool Near(Vec3 pixel, Vec4 color, float tolerance = 3.0f) {
        return glm::length(pixel - Vec3(color) * 255.0f) <= tolerance;
    }

    static inline std::unique_ptr<testing_support::VirtualDisplay> display_;
    testing_support::DriverAllocations driver_;  // for the whole test, from before SetUp to after TearDown
    testing_support::TempFolder folder_;
};

TEST_F(RendererTest, EveryProgramBuildsInBothDialects) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Dialect {
        engine::GlslDialect dialect;
        int profile, major, minor;
    };
    for (const Dialect& d : {Dialect{engine::GlslDialect::Desktop330, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
                             Dialect{engine::GlslDialect::Es300, SDL_GL_CONTEXT_PROFILE_ES, 3, 0}}) {
        // SDL reads these attributes when the window and context are created, so they have to be
        // set first, and again for each dialect.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, d.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, d.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, d.minor);
        SDL_Window* window = SDL_CreateWindow("shaders", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window) << SDL_GetError();
        SDL_GLContext context = SDL_GL_CreateContext(window);
        ASSERT_TRUE(context) << SDL_GetError();
        SDL_GL_MakeCurrent(window, context);
        // Walks every id below Count, so a newly added program is covered too. The check inside is
        // an EXPECT, so one broken program does not hide errors in the rest.
        for (int i = 0; i < static_cast<int>(engine::ShaderId::Count); ++i) {
            const engine::ShaderText text = engine::ShaderBody(static_cast<engine::ShaderId>(i));
            std::string error;
            EXPECT_TRUE(engine::GlProgram::Build(text, d.dialect, error).has_value())
                << text.name << (d.dialect == engine::GlslDialect::Es300 ? " (ES 3.00): " : " (3.30): ")
                << error;
        }
        // The context goes before its window, and both go before the next dialect asks for
        // different attributes.
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
}

TEST_F(RendererTest, AMeshDrawsOverTheCameraBackground) {
    const Frame frame = Draw([](engine::Engine& e) {
        Camera(e, {0.0f, 0.0f, -5.0f}, Vec3(0.0f));
        Box(e, Vec3(0.0f), Vec3(1.0f), {1.0f, 0.0f, 0.0f, 1.0f}, true);
    });
    ASSERT_EQ(frame.picture.width, kWidth);
    ASSERT_EQ(frame.picture.height, kHeight);
    EXPECT_TRUE(Near(frame.picture.At(kWidth / 2, kHeight / 2), {1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(frame.picture.At(2, 2), kBackground));
    EXPECT_EQ(frame.stats.meshes, 1);

    // Lit, the face toward the camera gets the light and the ambient but stays red.
    const Frame lit = Draw([](engine::Engine& e) {
        Camera(e, {0.0f, 0.0f, -5.0f}, Vec3(0.0f));
        Box(e, Vec3(0.0f), Vec3(1.0f), {1.0f, 0.0f, 0.0f, 1.0f});
    });
    // Lighting decides the exact shade, so only bounds are checked: red must rise well above the
    // background's 25.5, and green must fall below the background's 51, which shows that the box
    // covers it.
    const Vec3 centre = lit.picture.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 80.0f);
    EXPECT_LT(centre.g, 10.0f);
}

TEST_F(RendererTest, EmptyMeshesAndBrokenPicturesDrawNothing) {
    // All four boxes sit at the origin, where any one of them would cover the centre pixel if it
    // were drawn.
    const Frame frame = Draw([](engine::Engine& e) {
        Camera(e, {0.0f, 0.0f, -5.0f}, Vec3(0.0f));
        Box(e, Vec3(0.0f), Vec3(1.0f), Vec4(1.0f)).mesh = std::make_shared<engine::Mesh>();
        Box(e, Vec3(0.0f), Vec3(1.0f), Vec4(1.0f)).mesh = nullptr;
        auto& textured = Box(e, Vec3(0.0f), Vec3(1.0f), Vec4(1.0f));
        auto material = std::make_shared<engine::Material>();
        auto broken = std::make_shared<engine::Texture>();
        broken->name = "Torn";
        broken->width = 4;
        broken->height = 4;  // and no pixels
        material->texture = broken;
        textured.material = material;
        // Copies the box mesh before spoiling it; index 999 then points far past the last vertex
        // of a box.
        auto bad_indices = std::make_shared<engine::Mesh>(*engine::MakeBoxMesh(Vec3(1.0f)));
        bad_indices->name = "Tangled";
        bad_indices->indices.push_back(999);
        Box(e, Vec3(0.0f), Vec3(1.0f), Vec4(1.0f)).mesh = bad_indices;
    });
    EXPECT_TRUE(Near(frame.picture.At(kWidth / 2, kHeight / 2), kBackground));
    EXPECT_EQ(frame.stats.meshes, 0);
    // Four boxes but two warnings: the empty and the missing mesh are skipped silently, while the
    // torn texture and the bad index are each reported, in the order the boxes were made.
    ASSERT_EQ(frame.warnings.size(), 2u);
    EXPECT_NE(frame.warnings[0].find("Torn"), std::string::npos);
    EXPECT_NE(frame.warnings[1].find("Tangled"), std::string::npos);
}

TEST_F(RendererTest, MirroredObjectsStillShowTheirOutside) {
    const Frame frame = Draw([](engine::Engine& e) {
        Camera(e, {0.0f, 0.0f, -5.0f}, Vec3(0.0f));
        // A scale of -1 on one axis reverses the winding of every triangle, yet the box still
        // covers the same space around the origin, so the centre must stay green.
        Box(e, Vec3(0.0f), Vec3(1.0f), {0.0f, 1.0f, 0.0f, 1.0f}, true)
            .transform()
            .SetLocalScale({-1.0f, 1.0f, 1.0f});
    });
    EXPECT_TRUE(Near(frame.picture.At(kWidth / 2, kHeight / 2), {0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(RendererTest, ShadowsDarkenWhatACasterHidesFromTheLight) {
    const auto scene = [](engine::Engine& e) {
        // Looking down at 45 degrees leaves part of the shadow in view. The caster's underside is
        // at y = 1 and the floor's top at y = 0.1, so the sight line past its near lower edge, at
        // z = -1, lands at z = -0.1. The strip of shadow between those depths stays visible.
        Camera(e, {0.0f, 6.0f, -6.0f}, Vec3(0.0f));
        Box(e, Vec3(0.0f), {10.0f, 0.2f, 10.0f}, Vec4(0.8f, 0.8f, 0.8f, 1.0f));
        Box(e, {0.0f, 1.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, Vec4(0.8f, 0.8f, 0.8f, 1.0f));
        engine::GameObject& sun = e.scene().CreateGameObject("Sun");
        sun.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // straight down
        sun.AddComponent<engine::DirectionalLight>().shadowStrength = 1.0f;
    };
    const Frame lit = Draw(scene);
    // The scene is the same in both frames and only the switch differs, so a drop in mean
    // brightness can be put down to the shadows.
    const Frame shaded = Draw(scene, [](engine::Screen& s) { s.shadows = true; });
    EXPECT_FALSE(lit.stats.shadows);
    EXPECT_TRUE(shaded.stats.shadows);
    EXPECT_LT(shaded.picture.MeanBrightness(), lit.picture.MeanBrightness() - 2.0f);
}

TEST_F(RendererTest, ParticlesAddTheirLight) {
    const Frame frame = Draw([](engine::Engine& e) {
        Camera(e, {0.0f, 0.0f, -5.0f}, Vec3(0.0f));
        engine::GameObject& o = e.scene().CreateGameObject("Sparks");
        auto& p = o.AddComponent<engine::ParticleSystem>();
        // One particle in a single burst, with no further emission and no speed, stays at the
        // origin and so under the centre pixel.
        p.burstCount = 1;
        p.emissionRate = 0.0f;
        p.startSpeed = 0.0f;
        p.startLifetime = 5.0f;
        p.startSize = 1.5f;
        p.startColor = Vec4(0.8f, 0.3f, 0.0f, 1.0f);
    });
    EXPECT_GT(frame.stats.particles, 0);
    const Vec3 centre = frame.picture.At(kWidth / 2, kHeight / 2);
    // The background plus the spot's colour at its middle.
    EXPECT_NEAR(centre.r, 255.0f * (kBackground.r + 0.8f), 8.0f);
    // The particle has no blue, so blue must keep the background's 76.5; a spot that covered
    // instead of adding would pull it towards 0. Red is expected at 255 * (0.1 + 0.8) = 229.5.
    EXPECT_NEAR(centre.b, 255.0f * kBackground.b, 8.0f);
}

TEST_F(RendererTest, TheSceneMayBeDrawnSmallerAndScaledToTheWindow) {
    const Frame frame = Draw(
        [](engine::Engine& e) {
            Camera(e, {0.0f, 0.0f, -5.0f}, Vec3(0.0f));
            Box(e, Vec3(0.0f), Vec3(1.0f), {1.0f, 0.0f, 0.0f, 1.0f}, true);
        },
        [](engine::Screen& s) {
            s.render_width = kWidth / 2;
            s.render_height = kHeight / 2;
        });
    // The scene is drawn at 80 by 60 while the picture keeps the window's 160 by 120. The colour
    // checks below allow 6 instead of 3 to leave room for scaling.
    EXPECT_EQ(frame.stats.scene_width, kWidth / 2);
    EXPECT_EQ(frame.stats.scene_height, kHeight / 2);
    EXPECT_EQ(frame.picture.width, kWidth);
    EXPECT_TRUE(Near(frame.picture.At(kWidth / 2, kHeight / 2), {1.0f, 0.0f, 0.0f, 1.0f}, 6.0f));
    EXPECT_TRUE(Near(frame.picture.At(2, 2), kBackground, 6.0f));
}

TEST_F(RendererTest, PostProcessingGlowsDarkensTheCornersAndGrades) {
    const auto scene = [](Vec4 box) {
        // The box colour is captured by value because Draw() calls this inner function after the
        // outer one has returned.
        return [box](engine::Engine& e) {
            Camera(e, {0.0f, 0.0f, -5.0f}, Vec3(0.0f));
            Box(e, Vec3(0.0f), Vec3(1.0f), box, true);
        };
    };
    const Vec4 bright(1.0f, 0.9f, 0.6f, 1.0f);
    const auto on = [](engine::Screen& s) { s.post_processing = true; };
    const Frame plain = Draw(scene(bright));
    const Frame graded = Draw(scene(bright), on);
    const Frame graded_dark = Draw(scene(Vec4(0.05f, 0.05f, 0.05f, 1.0f)), on);
    EXPECT_FALSE(plain.stats.post_processing);
    EXPECT_TRUE(graded.stats.post_processing);
    // Darker corners; the background graded away from its plain colour.
    EXPECT_LT(graded.picture.At(1, 1).b, plain.picture.At(1, 1).b - 3.0f);
    // Taken near the top but midway across, away from the corners. The test asks for a change of
    // any kind, not for a particular grade.
    EXPECT_GT(glm::length(graded.picture.At(kWidth / 2, 20) - plain.picture.At(kWidth / 2, 20)), 3.0f);
    // A glow just outside the bright box that a dark box does not give.
    const int beside = kWidth / 2 + 16;
    // Samples x = 80 + 16 = 96. Both frames are post-processed, so grading and corner darkening
    // apply to both, and the extra red has to come from the bright box.
    EXPECT_GT(graded.picture.At(beside, kHeight / 2).r, graded_dark.picture.At(beside, kHeight / 2).r + 3.0f);
}

TEST_F(RendererTest, ScreenCanvasesAndTheirTextDrawOnTop) {
    const Frame frame = Draw([](engine::Engine& e) {
        Camera(e, {0.0f, 0.0f, -5.0f}, Vec3(0.0f));
        Box(e, Vec3(0.0f), Vec3(4.0f), {1.0f, 0.0f, 0.0f, 1.0f}, true);
        engine::GameObject& root = e.scene().CreateGameObject("Hud");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>().scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
        const auto element = [&](const char* name, engine::Rect r) -> engine::GameObject& {
            engine::GameObject& o = e.scene().CreateGameObject(name, &root);
            auto& rt = o.AddComponent<engine::RectTransform>();
            // With anchors and pivot at zero, a rectangle's position counts from the canvas's
            // lower left corner, upwards.
            rt.SetAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
            rt.pivot = engine::Vec2(0.0f);
            rt.anchoredPosition = r.min();
            rt.sizeDelta = r.size();
            return o;
        };
        element("Panel", {0, 0, kWidth, 40}).AddComponent<engine::Image>().color = {0.0f, 1.0f, 0.0f, 1.0f};
        auto& text = element("Title", {0, 80, kWidth, 40}).AddComponent<engine::Text>();
        text.text = "HELLO 한";
        text.fontSize = 28;
        text.color = Vec4(1.0f);
        text.alignment = engine::TextAnchor::MiddleCenter;
    });
    // Picture rows count from the top, so row 115 is 5 pixels above the bottom edge and inside the
    // panel, which spans heights 0 to 40.
    EXPECT_TRUE(Near(frame.picture.At(kWidth / 2, kHeight - 5), {0.0f, 1.0f, 0.0f, 1.0f}));
    int white = 0;
    // The title spans heights 80 to 120, which are picture rows 0 to 39. Testing green as well as
    // red keeps the red box behind the text out of the count.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < kWidth; ++x)
            white += frame.picture.At(x, y).r > 200.0f && frame.picture.At(x, y).g > 200.0f;
    EXPECT_GT(white, 40);
    // The text has seven characters, but the space has no picture and adds no triangles. Six
    // glyphs at two triangles each plus two for the panel make 14.
    EXPECT_EQ(frame.stats.ui_triangles, 2 + 2 * 6);  // the panel and six glyphs
}

TEST_F(RendererTest, AScreenshotThatCannotBeWrittenSaysWhy) {
    engine::SdlPlatformSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.audio = false;
    // The parent folders do not exist, so opening the platform must still succeed and the failure
    // shows only when the picture is saved.
    settings.screenshot_path = (folder_ / "no" / "such" / "folder.png").string();
    std::string error;
    auto platform = engine::SdlPlatform::Open(settings, error);
    ASSERT_TRUE(platform) << error;
    engine::SdlPlatform* window = platform.get();
    engine::Engine e({}, std::move(platform));
    e.Run(5);
    EXPECT_FALSE(window->screenshotWritten());
    EXPECT_NE(window->screenshotError().find("folder.png"), std::string::npos);
    // A failed screenshot must still end the run, just with the reason kept for the caller to
    // read.
    EXPECT_TRUE(e.quitRequested());
}

}  // namespace
