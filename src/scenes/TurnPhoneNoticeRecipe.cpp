/*
 * Builds a canvas with a covering backdrop and a centred caption, and gives the cover to the
 * TurnPhoneNotice component placed on the canvas.
 */
#include "scenes/TurnPhoneNoticeRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/ShellWidgets.h"
#include "shell/TurnPhoneNotice.h"

void BuildTurnPhoneNotice(engine::Scene& scene) {
    using namespace shellui;
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& canvas = ScreenCanvas(scene, "TurnPhoneCanvas", kTurnPhoneCanvasOrder).gameObject();
    auto& notice = canvas.AddComponent<TurnPhoneNotice>();
    engine::GameObject& cover = Stretched(canvas, "TurnPhone");
    ScreenBackdrop(cover);
    // Upright, the canvas is narrow and tall: the text keeps to the reference width.
    engine::Text& text = Label(cover, "Text", Centre(0.0f, 0.0f, kReference.x - 160.0f, 400.0f), 56,
                               engine::TextAnchor::MiddleCenter);
    OwnCaption(text, ShellCaption::TurnPhone);
    // The component gets the cover, not the canvas: only the cover is switched off, and the canvas
    // carrying the component is left active.
    notice.Notice = &cover;
    cover.SetActive(false);
}
