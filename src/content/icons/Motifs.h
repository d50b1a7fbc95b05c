#pragma once

#include "content/icons/Materials.h"

// Pictures of things, each drawn in a local frame spanning -1..1 (y down, upright),
// to be placed, turned and scaled with a Canvas::Frame. Colours default to the
// thing's usual material.
namespace icons {

// Weapons and shields (WeaponMotifs.cpp), blades and shafts pointing up.
void Sword(Canvas& c, const Vec4& blade = kSteel, const Vec4& hilt = kGold);
void Dagger(Canvas& c, const Vec4& blade = kSteel);
void Axe(Canvas& c, const Vec4& head = kSteel);
void Hammer(Canvas& c, const Vec4& head = kIron);
void Spear(Canvas& c, const Vec4& head = kSteel);
void Staff(Canvas& c, const Vec4& gem);
void Bow(Canvas& c, const Vec4& wood = kWood);
void Arrow(Canvas& c, const Vec4& fletching = kFireRed, const Vec4& head = kSteel);
void Crossbow(Canvas& c, const Vec4& wood = kWood);
void Shield(Canvas& c, const Vec4& face, const Vec4& rim = kSteel);
void Bomb(Canvas& c, const Vec4& body = Hex(0x2e3140));

// Magic and nature (MagicMotifs.cpp).
void Flame(Canvas& c, const Vec4& outer = kFireRed, const Vec4& middle = kFireOrange,
           const Vec4& core = kFireYellow);
void Bolt(Canvas& c, const Vec4& colour = kFireYellow);
void Orb(Canvas& c, const Vec4& colour);
void Sparkle(Canvas& c, const Vec4& colour, int points = 4);
void Drop(Canvas& c, const Vec4& colour);
void Snowflake(Canvas& c, const Vec4& colour);
void Skull(Canvas& c, const Vec4& bone = kBone, const Vec4& eyes = kInk);
void Swirl(Canvas& c, const Vec4& colour);
void Cloud(Canvas& c, const Vec4& colour);
void Rock(Canvas& c, const Vec4& colour);
void Leaf(Canvas& c, const Vec4& colour);
void Eye(Canvas& c, const Vec4& iris);

// Signs (MarkMotifs.cpp).
void HealCross(Canvas& c, const Vec4& colour = kHealGreen);
// A thick arrow pointing up or down.
void ArrowSign(Canvas& c, bool up, const Vec4& colour);
void Heart(Canvas& c, const Vec4& colour);
void Crown(Canvas& c, const Vec4& metal, const Vec4& gem, int points = 5);
void Gem(Canvas& c, const Vec4& colour);
void Boot(Canvas& c, const Vec4& colour = kLeather);
void Scroll(Canvas& c);
void Target(Canvas& c, const Vec4& colour);
// The swoosh of a strike, sweeping from the top right round to the bottom left.
void Slash(Canvas& c, const Vec4& colour);
void Laurel(Canvas& c, const Vec4& colour);
void Wing(Canvas& c, const Vec4& colour);

// Things worn (GearMotifs.cpp).
void Belt(Canvas& c, const Vec4& strap, const Vec4& buckle = kGold);
void Armour(Canvas& c, const Vec4& metal, const Vec4& trim = kGold);
void Cloak(Canvas& c, const Vec4& cloth, const Vec4& clasp = kGold);
void Jacket(Canvas& c, const Vec4& cloth, const Vec4& trim);
void Ring(Canvas& c, const Vec4& metal, const Vec4& gem);
void Necklace(Canvas& c, const Vec4& cord, const Vec4& pendant);
void Glove(Canvas& c, const Vec4& colour, const Vec4& cuff);
void Helm(Canvas& c, const Vec4& metal, const Vec4& crest);

}  // namespace icons
