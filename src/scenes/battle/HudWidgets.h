#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/resources/assets.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

// Small builders the battle HUD recipes share: rectangles, pictures, labels and
// buttons under a parent, in canvas units of the 1280×720 screen canvas.
namespace hudui {

// Where an element sits in its parent: anchor and pivot at the same corner or edge
// (both `corner`), `offset` from that point, `size` in canvas units.
struct Box {
    engine::Vec2 corner{0.5f, 0.5f};
    engine::Vec2 offset{0.0f};
    engine::Vec2 size{100.0f, 100.0f};
};

// Boxes by the corner they hang from; offsets point into the parent (x right from
// a left edge, y down from a top edge).
Box BottomLeft(float x, float y, float w, float h);
Box TopLeft(float x, float y, float w, float h);
Box TopRight(float x, float y, float w, float h);
Box BottomRight(float x, float y, float w, float h);
Box Centre(float x, float y, float w, float h);
Box TopCentre(float x, float y, float w, float h);
Box BottomCentre(float x, float y, float w, float h);

namespace colour {
inline const engine::Vec4 kPanel{0.07f, 0.08f, 0.11f, 0.88f};
inline const engine::Vec4 kFrame{0.22f, 0.24f, 0.30f, 1.0f};
inline const engine::Vec4 kSlot{0.13f, 0.14f, 0.18f, 1.0f};
inline const engine::Vec4 kText{0.95f, 0.95f, 0.95f, 1.0f};
inline const engine::Vec4 kDim{0.66f, 0.69f, 0.76f, 1.0f};
inline const engine::Vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
inline const engine::Vec4 kButton{0.24f, 0.36f, 0.58f, 1.0f};
inline const engine::Vec4 kMark{1.0f, 0.85f, 0.2f, 1.0f};
inline const engine::Vec4 kPicture{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Vec4 kShadow{0.0f, 0.0f, 0.0f, 0.7f};
}  // namespace colour

// The picture at `path` when the resources hold one, else a small plain picture of
// `tint` (for pictures the art does not provide yet).
engine::SpritePtr PictureOr(engine::Engine& engine, std::string_view path, const engine::Vec4& tint);

engine::GameObject& Element(engine::GameObject& parent, const std::string& name, const Box& box);
// Moves the element's pivot to its centre without moving the element: tooltips hang
// from an element's pivot.
void CentrePivot(engine::GameObject& element);
// Fills the parent, inset by the margins.
engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name,
                              const engine::RectOffset& margins = {});

// An image on its own element. Only raycast targets take the pointer.
engine::Image& Picture(engine::GameObject& parent, const std::string& name, const Box& box,
                       const engine::Vec4& tint, bool raycast = false);
// A plain coloured rectangle filling the object (a background); it takes the pointer.
engine::Image& Backdrop(engine::GameObject& object, const engine::Vec4& tint);
engine::Text& Label(engine::GameObject& parent, const std::string& name, const Box& box, int font_size,
                    engine::TextAnchor alignment, const engine::Vec4& tint = colour::kText);
// A label whose text is message `msg` when it starts, followed by `suffix`.
engine::Text& MessageLabel(engine::GameObject& parent, const std::string& name, const Box& box, int msg,
                           int font_size, engine::TextAnchor alignment, const std::string& suffix = {});
// A button with a coloured face and a caption: message `msg` followed by `caption`, or
// `caption` alone when msg < 0.
engine::Button& CaptionButton(engine::GameObject& parent, const std::string& name, const Box& box, int msg,
                              const std::string& caption, int font_size = 15);

}  // namespace hudui
