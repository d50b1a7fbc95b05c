#pragma once

namespace engine {
class Resources;
}

// Registers every picture drawn by code (hero portraits, skill, buff, item and class
// icons, rank emblems, the timer's colours, the empty slot, damage text pictures) as
// generators: each is drawn the first time it is loaded.
void RegisterIconArt(engine::Resources& resources);

// The same paths as RegisterIconArt, each a sprite of the picture's size without
// pixels, for a run that draws nothing (headless): nothing is drawn that no one sees.
void RegisterSizeOnlyIconArt(engine::Resources& resources);
