#pragma once

#include <vector>

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/RectPlacement.h"

namespace engine {

class Graphic;

// One graphic of a canvas as laid out now.
struct CanvasElement {
    Graphic* graphic = nullptr;
    RectPlacement placement;
    float groupAlpha = 1.0f;      // the canvas groups above, multiplied
    bool raycastsAllowed = true;  // no canvas group above lets the pointer through
    Vec4 stateTint{1.0f};         // the state colour of a control on the same object
};

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

// The root of a UI tree. A screen canvas covers the screen: its size in canvas
// units is the screen size divided by the scale factor, which with
// ScaleWithScreenSize follows the reference resolution, blending the width and
// height ratios geometrically by `matchWidthOrHeight` (0: width, 1: height), and
// with Expand takes the smaller ratio, so that the canvas is never smaller than the
// reference resolution either way and a wider or taller screen only adds room.
// A world canvas is a rectangle (its RectTransform's size and pivot) placed in
// the world by its Transform and seen through the camera.
//
// Canvas units have their origin at the canvas's lower left corner. A canvas
// below another canvas is an ordinary element of the outer one.
class Canvas : public Component {
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f;  // with ConstantPixelSize
    int sortingOrder = 0;              // higher draws on top and is hit first
    Ref<Camera> worldCamera;           // world canvases; none: the scene's main camera

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool isWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }
    // Screen pixels per canvas unit of a screen canvas.
    float scaleFactor() const;
    Vec2 size() const;
    Vec2 pivot() const;
    // The camera a world canvas is seen through, or none.
    Camera* camera() const;
    // Not below another canvas.
    bool isRootCanvas() const;

    Vec3 CanvasToWorld(Vec2 canvas_point) const;
    // x, y in pixels; z the distance along the camera's view (0 on a screen canvas,
    // negative behind the camera).
    Vec3 CanvasToScreen(Vec2 canvas_point) const;
    // The canvas point under a screen point; for a world canvas the pointer's ray
    // must meet the canvas plane in front of the camera (`distance`: along the ray).
    bool ScreenToCanvas(Vec2 screen, Vec2* canvas_point, float* distance = nullptr) const;

    // Enabled graphics on active objects below this canvas, in drawing order:
    // parents before children, earlier siblings before later ones.
    std::vector<Graphic*> Graphics() const;
    // The same graphics with their layout, in one pass over the tree (what a
    // renderer and the hit test read each frame).
    std::vector<CanvasElement> Elements() const;
    // The topmost element under a canvas point that takes the pointer: an enabled
    // raycast target whose canvas groups let raycasts through, last in drawing order.
    Graphic* TopmostTargetAt(Vec2 canvas_point) const;
    // For a finger: the usable control whose box, grown about its centre to at least
    // `side` canvas units each way, holds the point and whose centre is nearest to it,
    // among the controls drawn after `above` (all when none) that take the pointer.
    Graphic* ControlNear(Vec2 canvas_point, float side, const Graphic* above) const;

    // The root canvas of an object (the outermost canvas above it), or none.
    static Canvas* Of(const GameObject& object);
};

}  // namespace engine
