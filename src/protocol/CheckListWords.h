#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The banned-word filter for the names players enter: an ordered list of replacement
// steps, each replacing every occurrence of its word in the text left by the step before.

struct CheckListStep {
    std::string_view word;         // never empty, never contains the "*" it leaves behind
    std::string_view replacement;  // "*" for every step but the last
};

inline constexpr std::size_t kCheckListStepCount = 185;

const std::array<CheckListStep, kCheckListStepCount>& CheckListSteps();

// The text with every step applied in order: exact, case-sensitive matching on the UTF-8
// bytes, each occurrence replaced left to right without overlap.
std::string CheckList(std::string_view text);
