#pragma once

#include "engine/core/prefab.h"

// Size of one buff icon in its row.
inline constexpr float kBuffIconSize = 24.0f;

// One buff icon of a hero's buff row: the buff's picture with its remaining turns in
// its lower right corner (HeroBuffSlotUI).
engine::PrefabRef MakeBuffIconTemplate();
