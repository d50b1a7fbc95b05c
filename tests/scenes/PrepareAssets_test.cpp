/*
 * Runs PrepareAssets on fresh engines and checks what Resources then hands out. Clips and sprites
 * must load by path in every setup, with their length or size filled in. Only the bulky data,
 * samples and pixels, depends on whether the audio device is heard or the platform draws.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/ui/UiSkin.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/resources/Resources.h"
#include "scenes/GameApp.h"

namespace {

// Keeps the headless device's bookkeeping but says it is heard, like a sound card.
struct AudibleDevice : engine::HeadlessAudioDevice {
    bool Audible() const override { return true; }
};

TEST(PrepareAssets, SoundsAreSynthesisedOnlyForADeviceThatIsHeard) {
    {
        // The enclosing block destroys this engine before the audible one is built, so the two
        // never coexist.
        engine::Engine headless;
        PrepareAssets(headless);
        auto& resources = headless.Service<engine::Resources>();
        for (const char* path : {"BGM/0", "SOUND/ZCLICK"}) {
            const engine::AudioClipPtr clip = resources.LoadClip(path);
            ASSERT_NE(clip, nullptr) << path;
            EXPECT_TRUE(clip->samples.empty()) << path;
            EXPECT_GT(clip->length(), 0.0f) << path;
        }
    }
    engine::Engine heard;
    // The device goes in before PrepareAssets and LoadClip, so whichever of them asks whether
    // sound is heard meets this one.
    heard.Service<engine::AudioSystem>().SetDevice(std::make_unique<AudibleDevice>());
    PrepareAssets(heard);
    const engine::AudioClipPtr click = heard.Service<engine::Resources>().LoadClip("SOUND/ZCLICK");
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(click->samples.empty());
}

// Stands for a window: says it draws, and does nothing else.
struct DrawingPlatform : engine::Platform {
    bool headless() const override { return false; }
};

TEST(PrepareAssets, PicturesAreDrawnOnlyWhereFramesAreDrawn) {
    struct Case {
        bool window;
        bool pixels;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.window ? "window" : "headless");
        // With a null platform the engine falls back on its own default, which must behave as
        // headless for the first case to hold.
        engine::Engine engine({}, c.window ? std::make_unique<DrawingPlatform>() : nullptr);
        PrepareAssets(engine);
        struct Picture {
            const char* path;
            int width, height;
        };
        for (const Picture p : {Picture{"HeroIcon/3", 128, 128}, Picture{skin::kScreen, 800, 450}}) {
            SCOPED_TRACE(p.path);
            const engine::SpritePtr sprite = engine.Service<engine::Resources>().LoadSprite(p.path);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->width, p.width);
            EXPECT_EQ(sprite->height, p.height);
            // The texture object must exist even without pixels. Headless, rgba is empty, so the
            // left side is false and equals pixels.
            EXPECT_EQ(!sprite->texture->rgba.empty(), c.pixels);
        }
    }
}

}  // namespace
