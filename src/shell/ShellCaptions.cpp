#include "shell/ShellCaptions.h"

#include <array>
#include <cstddef>

namespace {

// In the order of LanguageTable: ko, ja, zh-Hans, zh-Hant, de, fr, en.
using Row = std::array<std::string_view, 7>;

constexpr Row kStory = {"스토리", "ストーリー", "故事", "故事", "Geschichte", "Histoire", "Story"};
constexpr Row kStoryBattle = {"스토리 전투", "ストーリーバトル",     "剧情战斗",    "劇情戰鬥",
                              "Story-Kampf", "Combat de l'histoire", "Story Battle"};

}  // namespace

std::string_view LocalCaption(ShellCaption caption, LanguageTable table) {
    const Row& row = caption == ShellCaption::Story ? kStory : kStoryBattle;
    return row[static_cast<size_t>(table)];
}
