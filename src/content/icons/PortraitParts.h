#pragma once

#include "content/icons/Materials.h"

// The pieces of a hero portrait, in the canvas' 64-unit space: a head of each race
// facing the viewer, centred about (32, 30), and what goes on it.
namespace icons {

inline constexpr Vec4 kHumanSkin = Hex(0xf0c29a);
inline constexpr Vec4 kOrcSkin = Hex(0x6fa83a);
inline constexpr Vec4 kDwarfSkin = Hex(0xe8a97e);
inline constexpr Vec4 kUndeadBone = Hex(0xe2dcc4);
inline constexpr Vec4 kCreepIron = Hex(0x8a9098);

void Shoulders(Canvas& c, const Vec4& outfit, const Vec4& trim);
void HumanHead(Canvas& c, const Vec4& hair);
void OrcHead(Canvas& c, const Vec4& eyes);
void DwarfHead(Canvas& c, const Vec4& beard);
void UndeadHead(Canvas& c, const Vec4& eye_glow);
void CreepHead(Canvas& c, const Vec4& visor_glow);

// Headgear, drawn over a head.
void KnightHelm(Canvas& c, const Vec4& metal, const Vec4& plume);
void HornedHelm(Canvas& c, const Vec4& metal, const Vec4& horns);
void Hood(Canvas& c, const Vec4& cloth, const Vec4& trim);
void WizardHat(Canvas& c, const Vec4& cloth, const Vec4& band);
void FeatherCap(Canvas& c, const Vec4& cloth, const Vec4& feather);
void BoneCrown(Canvas& c);
void Mohawk(Canvas& c, const Vec4& hair);
void Mask(Canvas& c, const Vec4& cloth);
void Goggles(Canvas& c);
void WhiteBeard(Canvas& c);

}  // namespace icons
