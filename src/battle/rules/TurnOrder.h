#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

namespace rules {

// SP at which a hero takes its turn, and what its turn costs: a whole number, which the referee keeps
// its gauges in, and the float the game's heroes keep theirs in.
constexpr int kActionSpPoints = 100;
constexpr float kActionSp = static_cast<float>(kActionSpPoints);

namespace detail {
// NaN sorts last so the comparison stays a strict weak order.
inline float SpSortKey(float sp) {
    return std::isnan(sp) ? -std::numeric_limits<float>::infinity() : sp;
}
}  // namespace detail

// Sorts heroes by SP from highest to lowest; heroes of equal SP keep their order.
template <typename Hero, typename SpOf>
void SortBySp(std::vector<Hero>& heroes, SpOf sp_of) {
    std::stable_sort(heroes.begin(), heroes.end(), [&](const Hero& a, const Hero& b) {
        return detail::SpSortKey(sp_of(a)) > detail::SpSortKey(sp_of(b));
    });
}

// Position of the first hero, in list order, whose SP has reached 100.
template <typename Hero, typename SpOf>
std::optional<size_t> FirstReadyHero(const std::vector<Hero>& heroes, SpOf sp_of) {
    for (size_t i = 0; i < heroes.size(); ++i) {
        if (sp_of(heroes[i]) >= kActionSp) return i;
    }
    return std::nullopt;
}

}  // namespace rules
