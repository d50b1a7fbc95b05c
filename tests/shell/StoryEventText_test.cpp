#include "shell/StoryEventText.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/LoadingScreenRecipe.h"
#include "scenes/lobby/StoryScreenRecipe.h"
#include "shell/SceneLoader.h"
#include "shell/StoryFirstLine.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

TEST(StoryEventText, EachTapShowsTheNextLineAndTheEighthLoadsTheLobby) {
    ShellWorld world;
    LoadingScreen loading = BuildLoadingScreen(world.scene());
    StoryScreen story = BuildStoryScreen(world.canvas());
    // The steps of the component itself, from its first: without the screen's start on the first line.
    story.window->GetComponent<StoryFirstLine>()->SetEnabled(false);
    story.window->SetActive(true);
    world.Frames(1);
    story.story->MsgText->text = "before";

    struct Tap {
        const char* shown;
        bool loading;
    };
    const Tap taps[] = {
        {"before", false},  // first tap: nothing
        {"", false},
        {"깨어나라 용자여..", false},
        {"", false},
        {"으아아아아!!", false},
        {"용사님 빨리 도와주세요 좀비가 쳐들어왔어요", false},
        {"어? 용사? 내가 용사인가?", false},
        {"어? 용사? 내가 용사인가?", true},  // eighth tap: to the lobby
        {"어? 용사? 내가 용사인가?", true},  // lands on the loading screen
    };
    int n = 0;
    for (const Tap& tap : taps) {
        ++n;
        world.Click(*story.window);
        EXPECT_EQ(story.story->MsgText->text, tap.shown) << "tap " << n;
        EXPECT_EQ(loading.loader->loading(), tap.loading) << "tap " << n;
    }
    EXPECT_EQ(story.story->msgIndex, 7);
    world.Seconds(3.0f);
    EXPECT_EQ(world.loads, std::vector<std::string>{"1.Lobby"});
}

TEST(StoryEventText, NinthTapRequestsNoSecondSceneChange) {
    ShellWorld world;
    LoadingScreen loading = BuildLoadingScreen(world.scene());
    // A bare component with no window around it, so the ninth call arrives even though the loading
    // screen is up.
    auto& story = world.Make("Story").AddComponent<StoryEventText>();
    for (int i = 0; i < 8; ++i)
        story.OnClick();
    ASSERT_EQ(loading.loader->target(), "1.Lobby");
    // Every scene change request resets the time scale first, so a second one would show.
    world.engine.time().time_scale = 0.5f;
    story.OnClick();
    EXPECT_FLOAT_EQ(world.engine.time().time_scale, 0.5f);
    // The ninth call still raises the index, but matches no step that asks for a scene.
    EXPECT_EQ(story.msgIndex, 8);
}

}  // namespace
