/*
 * Checks how a button moves and sounds when pressed, at 60 frames a second. A press shrinks it to
 * 0.8 and holds it there; a release on the button swells it towards 1.2, settles it at 1 and plays
 * one click, while a release elsewhere only restores it. The fixture puts a counting device into
 * the audio system and registers a short silent clip, so that each test can read how many sounds
 * were started.
 */
#include "shell/ButtonEffect.h"

#include <gtest/gtest.h>

#include <memory>

#include "audio/ObjSoundPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/game_object.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/ButtonClickUI.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

// A silent device that counts the sounds started on it.
class CountingDevice : public engine::HeadlessAudioDevice {
  public:
    explicit CountingDevice(int& started) : started_(started) {}
    engine::VoiceId StartVoice(const engine::AudioClipPtr& clip, bool loop,
                               const engine::VoiceMix& mix) override {
        // Counts first and then lets the silent device do its normal work, so the audio system
        // gets a valid voice.
        ++started_;
        return HeadlessAudioDevice::StartVoice(clip, loop, mix);
    }

  private:
    int& started_;
};

// 60 frames a second; a button in the middle of the screen and an effect player with
// the click sound.
struct ButtonTest : ::testing::Test {
    ButtonTest() : world(1.0f / 60.0f) {
        world.engine.Service<engine::AudioSystem>().SetDevice(std::make_unique<CountingDevice>(sounds));
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = "ZCLICK";
        // Thirty samples at 300 a second make a clip of 0.1 s.
        clip->sample_rate = 300;
        clip->channels = 1;
        clip->samples.assign(30, 0);
        world.engine.Service<engine::Resources>().Register("SOUND/ZCLICK", clip);
        auto& effects = world.Make("Effects");
        world.Make("Channel", &effects).AddComponent<engine::AudioSource>();
        effects.AddComponent<ObjSoundPlayer>();

        auto& object = world.Make("Button", &world.canvas());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {200.0f, 80.0f};
        object.AddComponent<engine::Image>();
        button = &object.AddComponent<engine::Button>();
        effect = &object.AddComponent<ButtonEffect>();
        world.Frames(1);
    }
    float Scale() const { return effect->transform().localScale().x; }
    // The point lies near a corner of the screen, well off the button, so the release does not
    // count as a click.
    void ReleaseOutside() {
        world.MoveTo(10.0f, 10.0f);
        world.Release();
    }
    // Has to stay above the world: members are destroyed in reverse order, and the device inside
    // the world keeps a reference to this counter.
    int sounds = 0;
    ShellWorld world;
    engine::Button* button = nullptr;
    ButtonEffect* effect = nullptr;
};

TEST_F(ButtonTest, PressShrinksReleaseSwellsSettlesAndSoundsOnce) {
    world.Press(button->gameObject());  // 1/60 s
    EXPECT_LT(Scale(), 1.0f);
    // The press took one frame, so these two make three: 3/60 s, or 0.05 s, in which the button
    // reaches 0.8. It then stays there for as long as the pointer is held.
    world.Frames(2);  // 0.05 s after the press
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    EXPECT_TRUE(effect->clickCheck);
    world.Frames(10);
    EXPECT_FLOAT_EQ(Scale(), 0.8f);

    // The peak falls between two checks of the final state, so the largest scale is gathered frame
    // by frame.
    float largest = Scale();
    world.Release();
    for (int i = 0; i < 5; ++i) {
        largest = std::max(largest, Scale());
        world.Frames(1);
    }
    // Within 0.1 s of the release it has swollen and settled back. The 1.2 itself is
    // reached at the end of a frame, where the recovery takes over at once.
    EXPECT_GT(largest, 1.1f);
    EXPECT_LE(largest, 1.2f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(effect->clickCheck);
    EXPECT_EQ(sounds, 1);
    // Half a second more shows that no second sound follows.
    world.Frames(30);
    EXPECT_EQ(sounds, 1);
}

// The press alone makes no sound, so a player who slides off the button hears nothing.
TEST_F(ButtonTest, SlidingOffRestoresAndStaysSilent) {
    world.Press(button->gameObject());
    world.Frames(5);
    ReleaseOutside();
    world.Frames(10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(effect->clickCheck);
    EXPECT_EQ(sounds, 0);
}

TEST_F(ButtonTest, DisabledButtonDoesNotReact) {
    // Neither the press nor the release may change the scale of a button that cannot be used.
    button->interactable = false;
    world.Press(button->gameObject());
    world.Frames(5);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    world.Release();
    world.Frames(10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(sounds, 0);
}

TEST_F(ButtonTest, NoSoundGivesTheAnimationAlone) {
    // The sound is switched off by its type alone; the scale goes through the same steps as
    // before.
    effect->soundtype = SOUNDNAME::NULL_;
    world.Press(button->gameObject());
    world.Frames(5);
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    world.Release();
    world.Frames(10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(sounds, 0);
}

TEST_F(ButtonTest, ClickWithinOneFrameEndsAtRest) {
    // Press and release arrive together, so the button has no time to shrink before it is let go.
    // It must still end at its normal size, with one sound.
    world.engine.input().QueueClick(
        button->gameObject().GetComponent<engine::RectTransform>()->screenRect().center());
    world.Frames(10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(sounds, 1);
}

TEST_F(ButtonTest, HitStopDoesNotHoldTheButton) {
    // With a time scale of zero, game time stands still. The button still reaches 0.8 in three
    // frames, so its animation has to run on unscaled time.
    world.engine.time().time_scale = 0.0f;
    world.Press(button->gameObject());
    world.Frames(3);
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
}

TEST_F(ButtonTest, ClickSoundComponentPlaysOnReleaseOnly) {
    // With the effect disabled, sound can come only from the component added next, and the scale
    // stays at 1.
    effect->SetEnabled(false);
    auto& click = button->gameObject().AddComponent<ButtonClickUI>();
    world.Press(button->gameObject());
    EXPECT_EQ(sounds, 0);
    world.Release();
    EXPECT_EQ(sounds, 1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // The type is read at the time of the click, so the change takes effect at once and the count
    // stays at 1.
    click.soundtype = SOUNDNAME::NULL_;
    world.Click(button->gameObject());
    EXPECT_EQ(sounds, 1);
}

}  // namespace
