#pragma once

#include "engine/resources/assets.h"

namespace skin {

// The painted landscape behind the start, lobby and loading screens: a dusk sky with a
// low sun and first stars, layered hills fading into the haze, a keep with banners on
// a far ridge and a vignette. Painted pixel by pixel (no shapes) so that it stays cheap.
engine::Texture PaintScreenBackdrop(int width, int height);

}  // namespace skin
