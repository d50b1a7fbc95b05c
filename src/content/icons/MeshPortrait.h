#pragma once

#include "content/icons/Canvas.h"

namespace engine {
class GameObject;
}

namespace icons {

// How a figure is looked at: turned `yaw_deg` about the vertical (0 looks at its
// front, its +Z side), from `pitch_deg` above. The picture shows `share` of the
// figure's height, from just above the meshes under `face` (the figure's top when
// none), centred on them.
struct PortraitView {
    float yaw_deg = 20.0f;
    float pitch_deg = 8.0f;
    const engine::GameObject* face = nullptr;
    float share = 0.55f;
};

// Draws every mesh under `root` into the canvas with a small software rasteriser
// (depth buffer, two samples a side, a key light, a fill and a rim, glowing parts
// unlit, an ink outline round the figure), framed per `view`. Returns false when
// there is nothing to draw.
bool DrawMeshPortrait(Canvas& canvas, const engine::GameObject& root, const PortraitView& view = {});

}  // namespace icons
