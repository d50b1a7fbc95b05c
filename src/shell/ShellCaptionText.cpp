/*
 * Writes the caption once into the Text on its own object; without a Text it does nothing.
 */
#include "shell/ShellCaptionText.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/Text.h"

void ShellCaptionText::Start() {
    auto* label = gameObject().GetComponent<engine::Text>();
    if (!label) return;
    label->text = DeviceCaption(caption);
}
