/*
 * Maps points between screen, canvas and world space, and walks the canvas's object tree to list
 * what is drawn and find what a pointer hits. Screen-space canvases convert by scaleFactor alone,
 * while world-space ones go through the object's transform and a camera. The tree walks carry a
 * placement and the state of the canvas groups downwards, both starting from TreeStart. Elements
 * lists graphics in drawing order and TopmostTargetAt walks the same tree backwards, so the two
 * must agree on what is skipped. The registry holds the canvas between OnEnable and OnDisable.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

void Canvas::Awake() {
    // A scene with a canvas gets pointer events without further set-up.
    engine().Service<EventSystem>();
}

void Canvas::OnEnable() {
    engine().Service<CanvasRegistry>().Add(*this);
}

void Canvas::OnDisable() {
    if (auto* registry = engine().FindService<CanvasRegistry>()) registry->Remove(*this);
}

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    const Screen& screen = engine().screen();
    // size() and ScreenToCanvas divide by this factor, so a screen or reference without an area
    // falls back to 1 rather than giving zero or infinity.
    if (screen.width <= 0 || screen.height <= 0 || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    // The smaller ratio lets the whole reference area fit. An 800 x 600 reference on a 1600 x 600
    // screen gives min(2, 1) = 1, and size() is then 1600 x 600, wider than the reference.
    if (scaleMode == CanvasScaleMode::Expand)
        return std::min(static_cast<float>(screen.width) / referenceResolution.x,
                        static_cast<float>(screen.height) / referenceResolution.y);
    const float log_width = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    const float log_height = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    const float match = Clamp01(matchWidthOrHeight);
    // Blending the logarithms makes doubling and halving cancel out: ratios of 2 and 0.5 at a
    // match of 0.5 give exp2(0) = 1, where a plain average would give 1.25.
    return std::exp2(log_width + (log_height - log_width) * match);
}

Vec2 Canvas::size() const {
    if (isWorldSpace()) {
        const auto* rt = gameObject().GetComponent<RectTransform>();
        return rt ? rt->sizeDelta : Vec2(100.0f);
    }
    const Screen& screen = engine().screen();
    // In canvas units, not pixels: a 1600 x 1200 screen at a factor of 2 is 800 x 600.
    return Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / scaleFactor();
}

Vec2 Canvas::pivot() const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? rt->pivot : Vec2(0.5f);
}

Camera* Canvas::camera() const {
    // An assigned camera that is disabled or inactive is passed over in favour of the scene's main
    // one.
    if (Camera* c = worldCamera.get(); c && c->isActiveAndEnabled()) return c;
    return Camera::Main(scene());
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Vec3 Canvas::CanvasToWorld(Vec2 canvas_point) const {
    // Canvas points count from the canvas's corner, while the object's origin sits at its pivot.
    // With a size of 100 x 100 and a pivot of 0.5, the point (50, 50) becomes local (0, 0).
    return transform().TransformPoint(Vec3(canvas_point - pivot() * size(), 0.0f));
}

Vec3 Canvas::CanvasToScreen(Vec2 canvas_point) const {
    if (!isWorldSpace()) return Vec3(canvas_point * scaleFactor(), 0.0f);
    const Camera* cam = camera();
    if (!cam) return Vec3(0.0f, 0.0f, -1.0f);  // nothing sees it
    return cam->WorldToScreenPoint(CanvasToWorld(canvas_point));
}

bool Canvas::ScreenToCanvas(Vec2 screen, Vec2* canvas_point, float* distance) const {
    // The output point is written only when the result is true, so callers must not read it after
    // a false; `distance` may be null.
    if (!isWorldSpace()) {
        *canvas_point = screen / scaleFactor();
        if (distance) *distance = 0.0f;
        return true;
    }
    const Camera* cam = camera();
    if (!cam) return false;
    const Vec3 scale = transform().lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    const Ray ray = cam->ScreenPointToRay(screen);
    const Vec3 normal = transform().forward();
    const float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f) return false;  // seen edge on
    // Ray against plane: the gap between ray origin and canvas, measured along the normal, divided
    // by how much of it one unit of t covers. A negative t puts the canvas behind the ray's start.
    const float t = glm::dot(transform().position() - ray.origin, normal) / facing;
    if (t < 0.0f) return false;
    const Vec3 local = transform().InverseTransformPoint(ray.origin + ray.direction * t);
    *canvas_point = Vec2(local) + pivot() * size();
    if (distance) *distance = t;
    return true;
}

namespace {

// Passed by value down the tree, so what a group changes reaches its own object and descendants
// but never its siblings.
struct GroupState {
    float alpha = 1.0f;
    bool raycasts = true;
};

GroupState ApplyGroups(const GameObject& o, GroupState state) {
    // Most objects hold no group: the remembered single lookup answers that without
    // walking the object's components with a cast each (this runs for every element,
    // every frame).
    if (!o.GetComponent<CanvasGroup>()) return state;
    const std::vector<CanvasGroup*> groups = o.GetComponents<CanvasGroup>();
    // A separate pass, because one group that ignores its parents discards the inherited state
    // wherever it stands in the list. Under a parent alpha of 0.5, a group of 0.5 gives 0.25, or
    // 0.5 when it ignores parents.
    for (const CanvasGroup* g : groups)
        if (g->enabled() && g->ignoreParentGroups) state = {};
    for (const CanvasGroup* g : groups) {
        if (!g->enabled()) continue;
        state.alpha *= g->alpha;
        state.raycasts = state.raycasts && g->blocksRaycasts && g->alpha > 0.0f;
    }
    return state;
}

void CollectElements(const GameObject& o, const RectPlacement& placement, GroupState groups,
                     std::vector<CanvasElement>& out) {
    // An inactive object hides its whole branch, whereas a disabled graphic below leaves out just
    // itself and its children are still visited.
    if (!o.activeInHierarchy()) return;
    groups = ApplyGroups(o, groups);
    // One graphic per object, as the UI model has it; the lookup is remembered by the object.
    if (Graphic* g = o.GetComponent<Graphic>(); g && g->isActiveAndEnabled()) {
        const Selectable* control = o.GetComponent<Selectable>();
        // Parents go in before their children, which makes the list back to front. The tint comes
        // from a control on this same object and is not inherited, unlike the group alpha.
        out.push_back(
            {g, placement, groups.alpha, groups.raycasts, control ? control->StateTint() : Vec4(1.0f)});
    }
    for (const auto& child : o.children())
        CollectElements(*child, placement.Child(o, *child), groups, out);
}

// The last raycast target of the drawing order containing the point: the same walk
// as CollectElements backwards (later siblings and children first, then the object
// itself), stopping at the first hit and keeping no list.
Graphic* LastTargetAt(const GameObject& o, const RectPlacement& placement, GroupState groups, Vec2 point) {
    if (!o.activeInHierarchy()) return nullptr;
    groups = ApplyGroups(o, groups);
    const auto& children = o.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* g = LastTargetAt(**it, placement.Child(o, **it), groups, point)) return g;
    // Reached once no child was hit. The object's own rectangle is not tested before its children,
    // so a child reaching outside its parent can still be hit.
    Graphic* g = o.GetComponent<Graphic>();
    if (g && g->isActiveAndEnabled() && g->raycastTarget && groups.raycasts &&
        placement.CanvasRect().Contains(point))
        return g;
    return nullptr;
}

// Where a canvas's tree starts, and what the canvas groups above it say.
std::pair<RectPlacement, GroupState> TreeStart(const Canvas& canvas) {
    const GameObject& top = canvas.gameObject();
    GroupState above;
    // Starts at the parent because the walk applies the canvas object's own groups in its first
    // step; including them here would count their alpha twice.
    if (const GameObject* parent = top.parent())
        above = {CanvasGroup::AlphaAt(*parent), CanvasGroup::RaycastsAllowedAt(*parent)};
    // Inside a canvas this canvas is an element; its layout comes from the outer one.
    return {canvas.isRootCanvas() ? RectPlacement::Root(top, &canvas) : RectPlacement::Of(top), above};
}

}  // namespace

std::vector<CanvasElement> Canvas::Elements() const {
    std::vector<CanvasElement> out;
    const auto [placement, above] = TreeStart(*this);
    CollectElements(gameObject(), placement, above, out);
    return out;
}

Graphic* Canvas::TopmostTargetAt(Vec2 canvas_point) const {
    const auto [placement, above] = TreeStart(*this);
    return LastTargetAt(gameObject(), placement, above, canvas_point);
}

Graphic* Canvas::ControlNear(Vec2 canvas_point, float side, const Graphic* above) const {
    const std::vector<CanvasElement> elements = Elements();
    auto it = elements.begin();
    if (above)
        it = std::find_if(elements.begin(), elements.end(),
                          [above](const CanvasElement& e) { return e.graphic == above; });
    // Covers an `above` that is not among the drawn elements, and has to come before the
    // increment, which is not allowed on end().
    if (it == elements.end()) return nullptr;
    if (above) ++it;
    Graphic* nearest = nullptr;
    float nearest_distance = 0.0f;
    for (; it != elements.end(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->raycastsAllowed) continue;
        const Selectable* control = g->gameObject().GetComponent<Selectable>();
        if (!control || !control->isActiveAndEnabled() || !control->IsInteractable()) continue;
        const Rect box = it->placement.CanvasRect();
        const Vec2 centre = box.center();
        // Small controls are widened to `side` around their centre, larger ones keep their size. A
        // 20 x 20 box with a side of 40 accepts points up to 20 from its centre on each axis
        // instead of 10.
        const Vec2 half = glm::max(Vec2(box.width, box.height), Vec2(side)) * 0.5f;
        const Vec2 off = glm::abs(canvas_point - centre);
        if (off.x > half.x || off.y > half.y) continue;
        const float distance = glm::length(canvas_point - centre);
        // The strict comparison leaves a tie with the control drawn first.
        if (!nearest || distance < nearest_distance) {
            nearest = g;
            nearest_distance = distance;
        }
    }
    return nearest;
}

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> out;
    for (const CanvasElement& e : Elements())
        out.push_back(e.graphic);
    return out;
}

Canvas* Canvas::Of(const GameObject& object) {
    Canvas* found = nullptr;
    // Climbs to the top without stopping at the first match, so nested canvases yield the
    // outermost one; the object itself counts too.
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine
