/*
 * Builds the hidden full-screen story: a darkened landscape, a band with the current line and a
 * marker for the next one. The whole window is one button, and each tap goes to
 * StoryEventText::OnClick; StoryFirstLine is given the same story component.
 */
#include "scenes/lobby/StoryScreenRecipe.h"

#include "content/ui/UiSkin.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/ShellWidgets.h"
#include "shell/ButtonClickUI.h"
#include "shell/StoryEventText.h"
#include "shell/StoryFirstLine.h"

StoryScreen BuildStoryScreen(engine::GameObject& canvas) {
    using namespace shellui;
    engine::Scene::BuildScope scope(canvas.scene());
    StoryScreen built;
    engine::GameObject& window = Stretched(canvas, "StoryScreen");
    // The landscape deep in the night behind the story, and a dark band under its lines.
    SkinImage(Backdrop(window, engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f)), skin::kScreen,
              engine::Vec4(0.32f, 0.3f, 0.38f, 1.0f));
    built.window = &window;
    auto& story = window.AddComponent<StoryEventText>();
    engine::Image& band = Picture(window, "TextBand", Centre(0.0f, 0.0f, 1280.0f, 240.0f), colour::kDimmer);
    // Lets the picture stretch to the full 1280 by 240 strip instead of keeping its own
    // proportions.
    band.preserveAspect = false;
    story.MsgText =
        &Label(window, "MsgText", Centre(0.0f, 0.0f, 1100.0f, 200.0f), 34, engine::TextAnchor::MiddleCenter);
    story.MsgText->text = "";
    story.MsgText->outline = true;
    Label(window, "Next", BottomRight(40.0f, 32.0f, 60.0f, 40.0f), 28, engine::TextAnchor::MiddleRight,
          colour::kDim)
        .text = "▶";
    built.story = &story;
    window.AddComponent<StoryFirstLine>().story = &story;
    // The button is on the root object, so the marker in the corner is only a hint and needs no
    // handler.
    auto& tap = window.AddComponent<engine::Button>();
    window.AddComponent<ButtonClickUI>().soundtype = SOUNDNAME::ZCLICK;
    engine::Ref<StoryEventText> story_ref(&story);
    // Without a story component a tap does nothing.
    tap.onClick.AddListener([story_ref] {
        if (story_ref) story_ref->OnClick();
    });
    built.tap = &tap;
    window.SetActive(false);
    return built;
}
