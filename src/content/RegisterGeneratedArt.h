#pragma once

namespace engine {
class Resources;
}

// Registers every picture and sound the game makes by code: icons, portraits and
// emblems, the menus' skin and screen landscape, sound effects and music. Each asset is made on its first
// load and kept; a file with the same path under the asset folder is used instead.
void RegisterGeneratedArt(engine::Resources& resources);
