/*
 * Writes the caption once, at Start, so changing the caption or the language later does not alter
 * the label.
 */
#include "shell/ShellCaptionText.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/Text.h"
#include "shell/LanguageMgr.h"

void ShellCaptionText::Start() {
    auto* label = gameObject().GetComponent<engine::Text>();
    if (!label) return;
    const LanguageTable table =
        LanguageMgr::current ? LanguageMgr::current->GetMyLanguage() : LanguageTable::English;
    label->text = std::string(LocalCaption(caption, table));
}
