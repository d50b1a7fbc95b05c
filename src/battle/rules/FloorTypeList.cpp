/*
 * Works out which of the nine floors a skill may choose. OccupiedFloorsOf reduces the heroes to
 * one flag per floor; SetSelectTeam builds a first map from those flags and then lets each
 * restriction byte change it in turn. Nothing is kept between calls.
 */
#include "battle/rules/FloorTypeList.h"

#include <initializer_list>

#include "battle/rules/BoardGeometry.h"

namespace rules {
namespace {

// The range check lets callers pass a raw restriction byte without writing past the array.
void Disable(FloorTypeList& map, int index) {
    if (IsFloorIndex(index)) map[static_cast<size_t>(index)] = FLOORTYPE::DISABLE;
}

void DisableAll(FloorTypeList& map, std::initializer_list<int> floors) {
    for (int floor : floors)
        Disable(map, floor);
}

// Only the frontmost hero of each row may be chosen: the one or two floors
// behind every hero are excluded.
void FrontAttack(FloorTypeList& map, const OccupiedFloors& occupied) {
    // A hero on floor 1 (column 0, row 1) excludes floors 4 and 7; one in column 2 excludes
    // nothing.
    for (int index = 0; index < kFloorCount; ++index) {
        if (!occupied[static_cast<size_t>(index)]) continue;
        const FloorCoord at = IndexToCoord(index);
        for (int behind = 1; behind <= 2; ++behind) {
            if (!IndexErrorCheck(at.column + behind, at.row))
                Disable(map, CoordToIndex(at.column + behind, at.row));
        }
    }
}

void SameLine(FloorTypeList& map, int acting_floor) {
    if (!IsFloorIndex(acting_floor)) return;
    // The row is kept and the other two are excluded: acting floor 5 is in row 2, so 2, 5 and 8
    // stay as they were.
    switch (acting_floor % kBoardSide) {
        case 0:
            DisableAll(map, {1, 4, 7, 2, 5, 8});
            break;
        case 1:
            DisableAll(map, {0, 3, 6, 2, 5, 8});
            break;
        default:
            DisableAll(map, {0, 3, 6, 1, 4, 7});
            break;
    }
}

// Unlike the other restrictions this one can also open a floor: the acting floor becomes
// selectable whatever the map held before. An acting floor outside the board leaves nothing to
// select.
void SelfFloor(FloorTypeList& map, int acting_floor) {
    map.fill(FLOORTYPE::DISABLE);
    if (IsFloorIndex(acting_floor)) map[static_cast<size_t>(acting_floor)] = FLOORTYPE::SELECT;
}

}  // namespace

OccupiedFloors OccupiedFloorsOf(const std::vector<HeroOnBoard>& heroes, TeamIndex board) {
    OccupiedFloors occupied{};
    for (const HeroOnBoard& hero : heroes) {
        // A dead hero does not hold its floor, so Move may choose it.
        if (hero.alive && hero.team == board && IsFloorIndex(hero.pos))
            occupied[static_cast<size_t>(hero.pos)] = true;
    }
    return occupied;
}

FloorTypeList SetSelectTeam(const OccupiedFloors& occupied, const Skilldata& skill, int acting_floor) {
    FloorTypeList map{};
    const bool move = skill.Animtype == ANIM_TYPE::MOVE;
    for (size_t i = 0; i < map.size(); ++i) {
        // For a strike move is false, so occupied floors pass; for Move it is true, so free floors
        // pass.
        map[i] = (occupied[i] != move) ? FLOORTYPE::SELECT : FLOORTYPE::DISABLE;
    }
    // Order matters around SELFLOOR, which overwrites the whole map; the other codes only take
    // floors away.
    for (uint8_t code : skill.DisablefloorList) {
        switch (static_cast<TILE_OPTION_TYPE>(code)) {
            case TILE_OPTION_TYPE::FRONTATTACK:
                FrontAttack(map, occupied);
                break;
            case TILE_OPTION_TYPE::SAMELINEATTACK:
                SameLine(map, acting_floor);
                break;
            case TILE_OPTION_TYPE::FRONTFLOOR:
                DisableAll(map, {3, 4, 5, 6, 7, 8});
                break;
            case TILE_OPTION_TYPE::MIDFLOOR:
                DisableAll(map, {0, 1, 2, 6, 7, 8});
                break;
            case TILE_OPTION_TYPE::BACKFLOOR:
                DisableAll(map, {0, 1, 2, 3, 4, 5});
                break;
            case TILE_OPTION_TYPE::SELFLOOR:
                SelfFloor(map, acting_floor);
                break;
            default:  // a plain floor index; other unknown bytes name no floor
                Disable(map, code);
                break;
        }
    }
    return map;
}

}  // namespace rules
