#pragma once

#include "engine/core/prefab.h"

// Size of one buff icon in its row.
inline constexpr float kBuffIconSize = 44.0f;

// One buff icon of a hero's buff row: the buff's picture in a thin dark frame with its
// remaining turns in outlined white at its lower right corner (HeroBuffSlotUI).
engine::PrefabRef MakeBuffIconTemplate();
