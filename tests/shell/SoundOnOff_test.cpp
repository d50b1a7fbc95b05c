/*
 * Checks that the sound switch pauses the whole audio system, stores the choice and applies it
 * again in the next scene. The stored value runs opposite to its key: "SoundOn" is 1 when sound is
 * off and 0 when it is on.
 */
#include "shell/SoundOnOff.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/game_object.h"
#include "engine/prefs/SecureStore.h"
#include "engine/ui/Toggle.h"
#include "profile/PlayDataManager.h"
#include "scenes/lobby/OptionsWindowRecipe.h"
#include "shell/SoundVolume.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

bool Paused(ShellWorld& world) {
    return world.engine.Service<engine::AudioSystem>().paused();
}

TEST(SoundOnOff, FreshProfileStartsWithSoundOn) {
    ShellWorld world;
    // Paused beforehand, so the sound can be on afterwards only if the start-up switched it on.
    world.engine.Service<engine::AudioSystem>().SetPaused(true);
    OptionsWindow options = BuildOptionsWindow(world.canvas());
    world.Frames(1);
    EXPECT_FALSE(Paused(world));
    EXPECT_TRUE(options.sound_toggle->isOn());
}

TEST(SoundOnOff, SwitchingOffPausesEverythingAndLastsIntoTheNextScene) {
    ShellWorld world;
    {
        OptionsWindow options = BuildOptionsWindow(world.canvas());
        options.window->SetActive(true);
        world.Frames(1);
        world.Click(options.sound_toggle->gameObject());
        EXPECT_FALSE(options.sound_toggle->isOn());
        EXPECT_TRUE(Paused(world));
        // The fallback of 0 differs from the expected 1, so a value that was never stored fails
        // the check.
        EXPECT_EQ(world.data().store().GetInt("SoundOn", 0), 1);
    }
    // Clears the pause by hand, so the pause found in the next scene must come from the stored
    // value.
    world.engine.Service<engine::AudioSystem>().SetPaused(false);
    world.engine.scenes().LoadImmediately("1.Lobby");
    OptionsWindow next = BuildOptionsWindow(world.canvas());
    world.Frames(1);
    EXPECT_TRUE(Paused(world));
    EXPECT_FALSE(next.sound_toggle->isOn());

    next.sound->SetOnoffSound(true);
    EXPECT_FALSE(Paused(world));
    EXPECT_EQ(world.data().store().GetInt("SoundOn", 1), 0);
}

TEST(SoundOnOff, WorksWithoutAToggle) {
    ShellWorld world;
    world.data().store().SetInt("SoundOn", 1);
    // No toggle is assigned, yet the stored choice still has to be applied.
    world.Make("Sound").AddComponent<SoundOnOff>();
    world.Frames(1);
    EXPECT_TRUE(Paused(world));
}

}  // namespace
