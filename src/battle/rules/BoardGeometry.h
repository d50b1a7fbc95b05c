#pragma once

namespace rules {

// A board is 3 by 3 floors. Floor index = column x 3 + row; column 0 is the
// front (nearest the other board), column 2 the back.
constexpr int kBoardSide = 3;
constexpr int kFloorCount = 9;

struct FloorCoord {
    int column = 0;
    int row = 0;

    friend bool operator==(const FloorCoord&, const FloorCoord&) = default;
};

// Column = index div 3, row = index mod 3 (both cut toward zero).
constexpr FloorCoord IndexToCoord(int index) {
    return {index / kBoardSide, index % kBoardSide};
}

// Column x 3 + row, wrapping like the game's other integer arithmetic.
constexpr int CoordToIndex(int column, int row) {
    return static_cast<int>(static_cast<unsigned>(column) * static_cast<unsigned>(kBoardSide) +
                            static_cast<unsigned>(row));
}

// True when the coordinates lie outside the board.
constexpr bool IndexErrorCheck(int column, int row) {
    return column < 0 || column >= kBoardSide || row < 0 || row >= kBoardSide;
}

constexpr bool IsFloorIndex(int index) {
    return index >= 0 && index < kFloorCount;
}

}  // namespace rules
