#pragma once

#include <string_view>

#include "shell/LanguageTables.h"

// Captions of our own screens that the numbered message tables have no entry for,
// in each of the seven languages.
enum class ShellCaption { Story, StoryBattle };

// The caption in `table`, UTF-8.
std::string_view LocalCaption(ShellCaption caption, LanguageTable table);
