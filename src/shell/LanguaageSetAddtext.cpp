/*
 * Writes the label once at start; an object without a Text is left alone.
 */
#include "shell/LanguaageSetAddtext.h"

#include "content/texts/LanguageMgr.h"
#include "engine/core/game_object.h"
#include "engine/ui/Text.h"

void LanguaageSetAddtext::Start() {
    if (auto* label = gameObject().GetComponent<engine::Text>())
        label->text = LanguageMgr::Msg(index) + msgText;
}
