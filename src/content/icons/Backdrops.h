#pragma once

#include "content/icons/Materials.h"

// The grounds icons are drawn on, in the canvas' own 64-unit space.
namespace icons {

// A rounded square tile in the colour of a skill's family, with a bevelled rim.
void TileBackdrop(Canvas& c, const Vec4& colour, const Vec4& rim = Hex(0x2a2233));
// A round badge with a metal rim (buffs).
void BadgeBackdrop(Canvas& c, const Vec4& colour, const Vec4& rim);
// The inset of an item slot: dark, with a thin gold edge.
void SlotBackdrop(Canvas& c, const Vec4& colour);

}  // namespace icons
