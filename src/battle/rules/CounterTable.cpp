#include "battle/rules/CounterTable.h"

#include <array>

namespace rules {
namespace {

// Rows: NORMAL, PIERCING, MAGIC, SIEGE; columns: LIGHT, MEDIUM, HEAVY, UNARMORED.
constexpr std::array<std::array<float, 4>, 4> kCounter{{
    {1.0f, 2.0f, 1.0f, 1.0f},
    {1.5f, 0.75f, 1.0f, 1.75f},
    {1.25f, 0.75f, 2.0f, 1.0f},
    {1.25f, 1.5f, 1.0f, 1.25f},
}};

}  // namespace

float CalcCounter(HEROATTACKTYPE attack, HERODEFFENCETYPE armour) {
    const int row = ToInt(attack);
    const int column = ToInt(armour);
    if (row < 0 || row >= 4 || column < 0 || column >= 4) return 1.0f;
    return kCounter[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

}  // namespace rules
