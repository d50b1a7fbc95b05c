/*
 * Follows the two volumes between the preferences, the sliders of the options window and the sound
 * players. Opening the window loads the stored values into the sliders, and moving a slider stores
 * the value and passes it to the audio sources. The setters also work when a scene has no players,
 * so a volume is kept either way.
 */
#include "shell/SoundVolume.h"

#include <gtest/gtest.h>

#include "audio/BGMPlayer.h"
#include "audio/ObjSoundPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/game_object.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Slider.h"
#include "scenes/lobby/OptionsWindowRecipe.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

// Both volumes are kept in this store, the music under "BVolume" and the effects under "EVolume".
engine::PlainStore& Plain(ShellWorld& world) {
    return world.engine.Service<engine::Preferences>().plain();
}

TEST(SoundVolume, FreshProfileShowsBothSlidersAtOne) {
    ShellWorld world;
    OptionsWindow options = BuildOptionsWindow(world.canvas());
    options.window->SetActive(true);
    world.Frames(1);
    EXPECT_FLOAT_EQ(options.music->value(), 1.0f);
    EXPECT_FLOAT_EQ(options.effect->value(), 1.0f);
}

TEST(SoundVolume, SlidersShowTheStoredVolumesEachTimeTheWindowOpens) {
    ShellWorld world;
    OptionsWindow options = BuildOptionsWindow(world.canvas());
    // Written after the window was built but before it opens, so the sliders must read the store
    // on opening and not on construction.
    Plain(world).SetFloat("BVolume", 0.25f);
    Plain(world).SetFloat("EVolume", 0.5f);
    options.window->SetActive(true);
    EXPECT_FLOAT_EQ(options.music->value(), 0.25f);
    EXPECT_FLOAT_EQ(options.effect->value(), 0.5f);
    options.window->SetActive(false);
    // Changed while the window is closed; the reopened slider has to show 0.75 and not the 0.25 it
    // held before.
    Plain(world).SetFloat("BVolume", 0.75f);
    options.window->SetActive(true);
    EXPECT_FLOAT_EQ(options.music->value(), 0.75f);
}

TEST(SoundVolume, SlidersGoThroughThePlayers) {
    ShellWorld world;
    auto& music_object = world.Make("BGM");
    auto& music_source = music_object.AddComponent<engine::AudioSource>();
    music_object.AddComponent<BGMPlayer>().IsLobby = true;
    auto& effects = world.Make("Effects");
    // The effect channel is a child of the object that carries ObjSoundPlayer, while the music
    // source sits on the same object as its BGMPlayer.
    auto& channel = world.Make("Channel", &effects).AddComponent<engine::AudioSource>();
    effects.AddComponent<ObjSoundPlayer>();
    OptionsWindow options = BuildOptionsWindow(world.canvas());
    options.window->SetActive(true);

    options.music->SetValue(0.4f);
    options.effect->SetValue(0.6f);
    // The fallback of 1 differs from both slider values, so a volume that was not stored cannot
    // pass.
    EXPECT_FLOAT_EQ(Plain(world).GetFloat("BVolume", 1.0f), 0.4f);
    EXPECT_FLOAT_EQ(Plain(world).GetFloat("EVolume", 1.0f), 0.6f);
    EXPECT_FLOAT_EQ(music_source.volume(), 0.4f);
    EXPECT_FLOAT_EQ(channel.volume(), 0.6f);
}

TEST(SoundVolume, WithoutPlayersTheVolumesAreStillKept) {
    ShellWorld world;
    OptionsWindow options = BuildOptionsWindow(world.canvas());
    options.window->SetActive(true);
    // Calls the setters directly in a world without BGMPlayer or ObjSoundPlayer: the store must be
    // written even though nothing can play.
    options.volume->SetBVolume(0.3f);
    options.volume->SetEVolume(0.2f);
    EXPECT_FLOAT_EQ(Plain(world).GetFloat("BVolume", 1.0f), 0.3f);
    EXPECT_FLOAT_EQ(Plain(world).GetFloat("EVolume", 1.0f), 0.2f);
}

}  // namespace
