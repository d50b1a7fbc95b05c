#pragma once

namespace engine {
class Resources;
}

// Registers every picture drawn by code (hero portraits, skill, buff, item and class
// icons, rank emblems, the timer's colours, the empty slot, damage text pictures) as
// generators: each is drawn the first time it is loaded.
void RegisterIconArt(engine::Resources& resources);
