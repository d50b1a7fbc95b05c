#pragma once

namespace engine {
class Image;
}

// Shows the rank emblem of a tier on an image (none for a tier without an emblem, or
// while the scene has no ImageManager).
void ShowRankEmblem(engine::Image* image, int tier);
