/*
 * Sets the label once at start, and does nothing without a Text component.
 */
#include "shell/LanguaageSettext.h"

#include "content/texts/LanguageMgr.h"
#include "engine/core/game_object.h"
#include "engine/ui/Text.h"

void LanguaageSettext::Start() {
    if (auto* label = gameObject().GetComponent<engine::Text>()) label->text = LanguageMgr::Msg(index);
}
