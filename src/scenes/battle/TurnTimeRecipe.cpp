/*
 * Builds the turn timer and the small state machine that slides its window in and out.
 * BuildTurnTime puts the TurnTimeUI on a stretched root, then makes the window with its own
 * Animator, which the timer and the TurnWindowMotion both receive. The timer also gets the texts,
 * the bar and two picture sets, one for each side. The window's background and the bar are
 * recoloured as a pair, so the order of the arrays matters.
 */
#include "scenes/battle/TurnTimeRecipe.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/TurnTimeUI.h"
#include "hud/TurnWindowMotion.h"
#include "scenes/ShellWidgets.h"

namespace {
constexpr float kWidth = 280.0f;
constexpr float kHeight = 72.0f;
// Seconds for either slide; the resting states have length 0.
constexpr float kSlide = 0.25f;
constexpr const char* kState = "State";

// Plain colours used in place of the pictures: each set has a dark, slightly transparent window
// and a bright, opaque bar.
const engine::Vec4 kRedWindow{0.45f, 0.10f, 0.10f, 0.92f};
const engine::Vec4 kRedBar{0.95f, 0.30f, 0.25f, 1.0f};
const engine::Vec4 kBlueWindow{0.10f, 0.16f, 0.45f, 0.92f};
const engine::Vec4 kBlueBar{0.30f, 0.55f, 1.0f, 1.0f};
}  // namespace

engine::AnimatorControllerPtr MakeTurnWindowController() {
    using engine::AnimatorCondition;
    engine::AnimatorControllerBuilder b;
    // One bool drives both directions. Opening and Closing can turn into each other, so a change
    // of "State" in mid-slide is acted on without passing through Shown or Hidden. The two
    // transitions without a condition wait for exit_time 1, the full 0.25 s of the slide, before
    // they reach the resting state.
    b.AddBool(kState)
        .AddState(TurnWindowMotion::kHidden, 0.0f)
        .AddState(TurnWindowMotion::kOpening, kSlide)
        .AddState(TurnWindowMotion::kShown, 0.0f)
        .AddState(TurnWindowMotion::kClosing, kSlide)
        .AddTransition(TurnWindowMotion::kHidden, TurnWindowMotion::kOpening,
                       {AnimatorCondition::IsTrue(kState)})
        .AddTransition(TurnWindowMotion::kOpening, TurnWindowMotion::kClosing,
                       {AnimatorCondition::IsFalse(kState)})
        .AddTransition(TurnWindowMotion::kOpening, TurnWindowMotion::kShown, {}, {.exit_time = 1.0f})
        .AddTransition(TurnWindowMotion::kShown, TurnWindowMotion::kClosing,
                       {AnimatorCondition::IsFalse(kState)})
        .AddTransition(TurnWindowMotion::kClosing, TurnWindowMotion::kOpening,
                       {AnimatorCondition::IsTrue(kState)})
        .AddTransition(TurnWindowMotion::kClosing, TurnWindowMotion::kHidden, {}, {.exit_time = 1.0f});
    return b.Build();
}

TurnTimeUI& BuildTurnTime(engine::GameObject& canvas) {
    using engine::TextAnchor;
    engine::Scene::BuildScope scope(canvas.scene());
    engine::GameObject& root = shellui::Stretched(canvas, "TurnTimeUI");
    auto& timer = root.AddComponent<TurnTimeUI>();

    engine::GameObject& window =
        shellui::Element(root, "TurnWindow", shellui::TopCentre(0.0f, 8.0f, kWidth, kHeight));
    engine::Image& face = shellui::Backdrop(window, shellui::colour::kPicture);
    // Each call builds a controller of its own, so no two timers share one.
    auto& animator = window.AddComponent<engine::Animator>(MakeTurnWindowController());
    window.AddComponent<TurnWindowMotion>().animator = &animator;
    // The field named TurnWindow holds the animator, not the window object: the timer works
    // through "State".
    timer.TurnWindow = &animator;

    timer.TurnNameText = &shellui::Label(window, "TurnNameText", shellui::TopLeft(12.0f, 6.0f, 170.0f, 34.0f),
                                         18, TextAnchor::MiddleLeft);
    timer.TimeText = &shellui::Label(window, "TimeText", shellui::TopRight(12.0f, 6.0f, 80.0f, 34.0f), 22,
                                     TextAnchor::MiddleRight);
    // Same box as the fill below and created before it, so this dark strip shows where the bar has
    // drained. Both are 256 wide, the window's 280 less 12 at each side.
    shellui::Picture(window, "TimeBarBack", shellui::BottomCentre(0.0f, 12.0f, kWidth - 24.0f, 12.0f),
                     shellui::colour::kShadow);
    engine::Image& fill =
        shellui::Picture(window, "TimeFillSlider", shellui::BottomCentre(0.0f, 12.0f, kWidth - 24.0f, 12.0f),
                         shellui::colour::kPicture);
    // The bar must stretch over its 256×12 box; keeping a picture's own proportions would shrink
    // it inside the box.
    fill.preserveAspect = false;
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    timer.TimeFillSlider = &fill;

    // Index 0 is the window's background and index 1 the bar. RedSprite and BlueSprite below use
    // the same order; swapping one array alone would put the bar's picture on the window.
    timer.ColorUIImage = {&face, &fill};
    engine::Engine& e = canvas.engine();
    timer.RedSprite = {shellui::PictureOr(e, "UI/TurnRed/0", kRedWindow),
                       shellui::PictureOr(e, "UI/TurnRed/1", kRedBar)};
    timer.BlueSprite = {shellui::PictureOr(e, "UI/TurnBlue/0", kBlueWindow),
                        shellui::PictureOr(e, "UI/TurnBlue/1", kBlueBar)};
    return timer;
}
