/*
 * Sets the label's text once at start; without a Text component nothing happens.
 */
#include "shell/LanguaageSettext.h"

#include "engine/core/game_object.h"
#include "engine/ui/Text.h"
#include "shell/LanguageMgr.h"

void LanguaageSettext::Start() {
    if (auto* label = gameObject().GetComponent<engine::Text>()) label->text = LanguageMgr::Msg(index);
}
