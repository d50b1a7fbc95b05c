#pragma once

#include "content/icons/Canvas.h"

// Every picture the game shows, drawn by number. Each returns a fresh canvas; the
// registration (IconArt.cpp) turns them into sprites on first load.
namespace icons {

inline constexpr int kIconPixels = 96;        // skill, buff, item, class and damage pictures
inline constexpr int kLargeIconPixels = 128;  // hero portraits and rank emblems
// The timer's window is 280 by 72 on screen and its bar 256 by 12: the pictures
// have those proportions so that nothing is stretched.
inline constexpr int kTurnWindowWidth = 280;
inline constexpr int kTurnWindowHeight = 72;
inline constexpr int kTurnBarWidth = 256;
inline constexpr int kTurnBarHeight = 12;

inline constexpr int kHeroIconCount = 18;  // 0 is the empty floor of the roster
inline constexpr int kSkillIconCount = 60;
inline constexpr int kBuffIconCount = 50;  // by buff kind; kinds 1..15 have their own picture
inline constexpr int kItemIconCount = 31;
inline constexpr int kClassIconCount = 4;  // attack classes and armour classes each
inline constexpr int kRankEmblemCount = 12;
inline constexpr int kDamageIconCount = 7;

Canvas DrawSkillIcon(int number);
Canvas DrawBuffIcon(int kind);
Canvas DrawItemIcon(int item);
Canvas DrawHeroPortrait(int hero_type);
Canvas DrawAttackClassIcon(int attack_type);
Canvas DrawArmourClassIcon(int armour_type);
Canvas DrawRankEmblem(int tier);
// 0 physical, 1 magical, 2 even, 3 heal, 4 unused, 5 damage over time, 6 skill name.
Canvas DrawDamageIcon(int kind);
// The turn timer's window face and its draining bar, red for the player, blue for the opponent.
Canvas DrawTurnWindow(bool player);
Canvas DrawTurnBar(bool player);
Canvas DrawEmptySlot();

}  // namespace icons
