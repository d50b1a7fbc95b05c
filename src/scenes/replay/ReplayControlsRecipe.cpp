/*
 * Builds a replay's row of buttons on a backdrop panel and hands back references to them. One
 * running x position lays the row out from left to right, so the order of the calls is the order
 * on screen. Nothing reacts to clicks yet: ReplayPlayer adds the listeners and fills in what
 * changes.
 */
#include "scenes/replay/ReplayControlsRecipe.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/ShellWidgets.h"

namespace {

constexpr float kMargin = 12.0f;
constexpr float kPadding = 6.0f;
constexpr float kGap = 5.0f;
constexpr float kButtonHeight = 56.0f;
constexpr float kPauseWidth = 76.0f;
constexpr float kSpeedWidth = 56.0f;
constexpr float kNextWidth = 108.0f;
constexpr size_t kSpeedCount = std::size(ReplayPlayer::kSpeeds);
// Five buttons have four gaps between them: 12 + 76 + 3 * 56 + 108 + 20 = 384.
constexpr float kWidth =
    2 * kPadding + kPauseWidth + kSpeedCount * kSpeedWidth + kNextWidth + (kSpeedCount + 1) * kGap;

// The caption's text object of a CaptionButton.
engine::Text* CaptionOf(engine::Button& button) {
    return button.gameObject().GetComponentInChildren<engine::Text>(true);
}

}  // namespace

ReplayControls BuildReplayControls(engine::GameObject& canvas) {
    using namespace shellui;
    engine::Scene::BuildScope scope(canvas.scene());
    ReplayControls built;
    engine::GameObject& panel = Element(canvas, "ReplayControls",
                                        BottomRight(kMargin, kMargin, kWidth, kButtonHeight + 2 * kPadding));
    HudPanelBackdrop(panel);
    built.panel = engine::Ref<engine::GameObject>(&panel);

    float x = kPadding;
    // Each call moves x past the box it returns, so it must run once per button. The boxes start
    // at 6, 87, 148, 209 and 270, and the last ends at 378, one padding short of the panel's
    // width.
    const auto next_box = [&x](float width) {
        const Box box = MiddleLeft(x, 0.0f, width, kButtonHeight);
        x += width + kGap;
        return box;
    };
    engine::Button& pause = CaptionButton(panel, "ReplayPause", next_box(kPauseWidth), -1, "", 18);
    built.pause = engine::Ref<engine::Button>(&pause);
    // The caption starts empty; ReplayPlayer::Apply writes pause or resume into it, and skips it
    // when this reference is unset.
    if (engine::Text* caption = CaptionOf(pause)) {
        FitCaption(*caption);
        built.pause_caption = engine::Ref<engine::Text>(caption);
    }
    // The index i is what a click passes to ChooseSpeed, so buttons and marks must keep the order
    // of kSpeeds. Their arrays in ReplayControls hold three.
    for (size_t i = 0; i < kSpeedCount; ++i) {
        const std::string name = std::to_string(static_cast<int>(ReplayPlayer::kSpeeds[i]));
        const Box box = next_box(kSpeedWidth);
        // The chosen speed wears a frame in the skill bar's mark colour, drawn behind the button.
        engine::Image& mark = Picture(
            panel, "ReplaySpeedMark" + name,
            MiddleLeft(box.offset.x - 3.0f, 0.0f, kSpeedWidth + 6.0f, kButtonHeight + 6.0f), colour::kMark);
        mark.gameObject().SetActive(false);
        built.speed_marks[i] = engine::Ref<engine::GameObject>(&mark.gameObject());
        engine::Button& speed = CaptionButton(panel, "ReplaySpeed" + name, box, -1, name + "×", 20);
        built.speeds[i] = engine::Ref<engine::Button>(&speed);
    }
    engine::Button& next = CaptionButton(panel, "ReplayNextTurn", next_box(kNextWidth), -1, "", 16);
    OwnCaption(next, ShellCaption::ReplayNextTurn);
    built.next_turn = engine::Ref<engine::Button>(&next);
    return built;
}
