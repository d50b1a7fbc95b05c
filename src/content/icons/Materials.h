#pragma once

#include "content/icons/Canvas.h"

// The shared look of every icon: a dark outline, a fill that is lighter at the top,
// and a few fixed materials.
namespace icons {

inline constexpr Vec4 kInk = Hex(0x1b1420);
inline constexpr Vec4 kSteel = Hex(0xc9d3de);
inline constexpr Vec4 kIron = Hex(0x7d8590);
inline constexpr Vec4 kGold = Hex(0xf0c040);
inline constexpr Vec4 kWood = Hex(0x9a6434);
inline constexpr Vec4 kLeather = Hex(0x7a4a2a);
inline constexpr Vec4 kBone = Hex(0xe9e2c8);
inline constexpr Vec4 kWhite = Hex(0xffffff);
inline constexpr Vec4 kFireRed = Hex(0xe8431c);
inline constexpr Vec4 kFireOrange = Hex(0xff9a1f);
inline constexpr Vec4 kFireYellow = Hex(0xffe066);
inline constexpr Vec4 kPoison = Hex(0x7bd63a);
inline constexpr Vec4 kHealGreen = Hex(0x4fe07a);
inline constexpr Vec4 kArcane = Hex(0xa46bff);
inline constexpr Vec4 kSky = Hex(0x5ab8ff);
inline constexpr Vec4 kBlood = Hex(0xc2182b);

// Outline width of motifs drawn in a local frame of -1..1.
inline constexpr float kLine = 0.075f;

// Fills the shape lighter at its top and darker at its bottom, then outlines it.
void Solid(Canvas& canvas, const Shape& shape, const Vec4& base, float line = kLine);
// The same without the outline.
void Shaded(Canvas& canvas, const Shape& shape, const Vec4& base);
// A white sheen over a part of a shape (the lit side of a blade, the shine of a gem).
void Sheen(Canvas& canvas, const Shape& shape, float strength = 0.35f);

}  // namespace icons
