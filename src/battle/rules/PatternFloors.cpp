/*
 * Turns a skill pattern into a list of board floors. Each pattern is a fixed table of column and
 * row offsets; the centre is converted to coordinates, the offsets are added one by one, and the
 * results still on the board are converted back to indices.
 */
#include "battle/rules/PatternFloors.h"

#include <array>
#include <span>

#include "battle/rules/BoardGeometry.h"

namespace rules {
namespace {

struct Step {
    int column;
    int row;
};

constexpr std::array<Step, 4> kHorizontal{{{1, 0}, {2, 0}, {-1, 0}, {-2, 0}}};
constexpr std::array<Step, 4> kVertical{{{0, 1}, {0, 2}, {0, -1}, {0, -2}}};
constexpr std::array<Step, 4> kCross{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
constexpr std::array<Step, 1> kMidTop{{{0, 1}}};
constexpr std::array<Step, 1> kMidRight{{{1, 0}}};
constexpr std::array<Step, 1> kMidBottom{{{0, -1}}};

// The spans point at the constant tables above, which live as long as the program, so returning
// them by value is fine.
std::span<const Step> StepsOf(TARGET_TYPE pattern) {
    switch (pattern) {
        case TARGET_TYPE::HORIZONTAL:
            return kHorizontal;
        case TARGET_TYPE::VERTICAL:
            return kVertical;
        case TARGET_TYPE::CROSS:
            return kCross;
        case TARGET_TYPE::M_T:
            return kMidTop;
        case TARGET_TYPE::M_R:
            return kMidRight;
        case TARGET_TYPE::M_B:
            return kMidBottom;
        default:  // ONETARGET, END and unknown values: the centre alone
            return {};
    }
}

}  // namespace

std::vector<int> SelectFloor(int centre, TARGET_TYPE pattern) {
    std::vector<int> floors;
    if (!IsFloorIndex(centre)) return floors;
    floors.push_back(centre);
    const FloorCoord at = IndexToCoord(centre);
    for (const Step& step : StepsOf(pattern)) {
        const int column = at.column + step.column;
        const int row = at.row + step.row;
        // Tested as column and row, because an index computed from a coordinate past the edge
        // could match some other floor.
        if (!IndexErrorCheck(column, row)) floors.push_back(CoordToIndex(column, row));
    }
    return floors;
}

}  // namespace rules
