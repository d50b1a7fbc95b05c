#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/engine.h"
#include "engine/resources/Resources.h"
#include "scenes/GameApp.h"

namespace {

// Keeps the headless device's bookkeeping but says it is heard, like a sound card.
struct AudibleDevice : engine::HeadlessAudioDevice {
    bool Audible() const override { return true; }
};

TEST(PrepareAssets, SoundsAreSynthesisedOnlyForADeviceThatIsHeard) {
    {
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
    heard.Service<engine::AudioSystem>().SetDevice(std::make_unique<AudibleDevice>());
    PrepareAssets(heard);
    const engine::AudioClipPtr click = heard.Service<engine::Resources>().LoadClip("SOUND/ZCLICK");
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(click->samples.empty());
}

}  // namespace
