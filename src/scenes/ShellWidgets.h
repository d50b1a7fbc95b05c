#pragma once

#include <string>
#include <string_view>

#include "audio/SOUNDNAME.h"
#include "content/texts/ShellCaptions.h"
#include "engine/core/math.h"
#include "engine/resources/assets.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Button;
class Canvas;
class Engine;
class GameObject;
class Image;
class InputField;
class Scene;
class Slider;
class Text;
class Toggle;
}  // namespace engine

// Builders every screen shares (menus, windows, loading screens and the battle HUD):
// elements, pictures, labels and controls under a parent, in canvas units of the
// 1280×720 screen. A PressButton gets the press effect with a click sound; a
// CaptionButton is the HUD's quiet button without it.
namespace shellui {

inline constexpr engine::Vec2 kReference{1280.0f, 720.0f};

// Where an element sits in its parent: anchor and pivot at the same point (`corner`,
// fractions of the parent), `offset` from that point, `size` in canvas units.
struct Box {
    engine::Vec2 corner{0.5f, 0.5f};
    engine::Vec2 offset{0.0f};
    engine::Vec2 size{100.0f, 100.0f};
};

// Offsets point into the parent: x right from a left edge, y down from a top edge.
Box Centre(float x, float y, float w, float h);
Box TopCentre(float x, float y, float w, float h);
Box BottomCentre(float x, float y, float w, float h);
Box TopLeft(float x, float y, float w, float h);
Box TopRight(float x, float y, float w, float h);
Box BottomLeft(float x, float y, float w, float h);
Box BottomRight(float x, float y, float w, float h);
Box MiddleLeft(float x, float y, float w, float h);
Box MiddleRight(float x, float y, float w, float h);

namespace colour {
inline const engine::Vec4 kScreen{0.05f, 0.06f, 0.09f, 1.0f};
inline const engine::Vec4 kDimmer{0.0f, 0.0f, 0.0f, 0.6f};
inline const engine::Vec4 kPanel{0.09f, 0.10f, 0.14f, 0.96f};
inline const engine::Vec4 kFrame{0.26f, 0.29f, 0.38f, 1.0f};
inline const engine::Vec4 kSlot{0.15f, 0.17f, 0.22f, 1.0f};
inline const engine::Vec4 kText{0.95f, 0.95f, 0.95f, 1.0f};
inline const engine::Vec4 kDim{0.68f, 0.71f, 0.78f, 1.0f};
inline const engine::Vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
inline const engine::Vec4 kButton{0.24f, 0.36f, 0.58f, 1.0f};
inline const engine::Vec4 kPlay{0.80f, 0.42f, 0.12f, 1.0f};
inline const engine::Vec4 kQuiet{0.30f, 0.32f, 0.38f, 1.0f};
inline const engine::Vec4 kTrack{0.20f, 0.22f, 0.28f, 1.0f};
inline const engine::Vec4 kPicture{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Vec4 kMark{1.0f, 0.85f, 0.2f, 1.0f};
inline const engine::Vec4 kShadow{0.0f, 0.0f, 0.0f, 0.7f};
// The battle HUD sits over the 3D board, so its panels let more of it through.
inline const engine::Vec4 kHudPanel{0.07f, 0.08f, 0.11f, 0.88f};
inline const engine::Vec4 kHudFrame{0.22f, 0.24f, 0.30f, 1.0f};
inline const engine::Vec4 kHudSlot{0.13f, 0.14f, 0.18f, 1.0f};
inline const engine::Vec4 kHudDim{0.66f, 0.69f, 0.76f, 1.0f};
}  // namespace colour

// The picture at `path` when the resources hold one, else a small plain picture of
// `tint` (for pictures the art does not provide yet).
engine::SpritePtr PictureOr(engine::Engine& engine, std::string_view path, const engine::Vec4& tint);

// A root screen canvas of the reference resolution; a higher order draws on top.
engine::Canvas& ScreenCanvas(engine::Scene& scene, const std::string& name, int sorting_order);
// A finger's width in the units of a screen canvas on the screen as it is now; 0 where a
// mouse points. Layouts that place controls closer than that move them apart on a touch screen.
float FingerUnits(engine::Engine& engine);

engine::GameObject& Element(engine::GameObject& parent, const std::string& name, const Box& box);
// Moves the element's pivot to its centre without moving the element: tooltips hang
// from an element's pivot.
void CentrePivot(engine::GameObject& element);
// Fills the parent, inset by the margins.
engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name,
                              const engine::RectOffset& margins = {});
// A coloured rectangle filling the object; it takes the pointer, so nothing under it does.
engine::Image& Backdrop(engine::GameObject& object, const engine::Vec4& tint);
// Gives the image the skin picture at `path` (sliced when it has a border) in `tint`.
// False, and the image left as it was, when the resources hold no such picture.
bool SkinImage(engine::Image& image, std::string_view path, const engine::Vec4& tint = colour::kPicture);
// A rounded, bevelled tile in `tint` filling the object (list rows, board cells);
// it takes the pointer. Whoever recolours the image later recolours the tile.
engine::Image& RowBackdrop(engine::GameObject& object, const engine::Vec4& tint);
// The button of a row or cell made with RowBackdrop: it lightens under the pointer and
// darkens while pressed when the row wears the skin.
engine::Button& RowButton(engine::GameObject& object);
// A framed HUD panel filling the object (a plain see-through rectangle without the skin).
engine::Image& HudPanelBackdrop(engine::GameObject& object);
// The painted landscape over the whole object (a plain dark screen without the skin).
engine::Image& ScreenBackdrop(engine::GameObject& object);
// The game's name as a logo: gold letters with a dark rim over a drop shadow
// (`name`Shadow) and a ribbon (`name`Banner), both added before it so they lie below.
engine::Text& Logo(engine::GameObject& parent, const std::string& name, const Box& box, int font_size,
                   const std::string& text);
engine::Image& Picture(engine::GameObject& parent, const std::string& name, const Box& box,
                       const engine::Vec4& tint, bool raycast = false);
engine::Text& Label(engine::GameObject& parent, const std::string& name, const Box& box, int font_size,
                    engine::TextAnchor alignment, const engine::Vec4& tint = colour::kText);
// A label whose text is message `msg` when it starts (followed by `suffix`).
engine::Text& MessageLabel(engine::GameObject& parent, const std::string& name, const Box& box, int msg,
                           int font_size, engine::TextAnchor alignment, const std::string& suffix = {},
                           const engine::Vec4& tint = colour::kText);

// A caption: message `msg` when it is 0 or more, else the fixed `text`.
struct Caption {
    int msg = -1;
    std::string text;
};
// Gives the button's caption our own caption in the device's language, set when it starts.
void OwnCaption(engine::Button& button, ShellCaption caption);
// Gives the label our own caption in the device's language, set when it starts.
void OwnCaption(engine::Text& label, ShellCaption caption);
// Lets a caption shrink to fit its box in every language (MessageLabel and OwnCaption do).
void FitCaption(engine::Text& label);

// A button with a coloured face, its caption and the press effect playing `sound`.
engine::Button& PressButton(engine::GameObject& parent, const std::string& name, const Box& box,
                            const Caption& caption, int font_size = 22,
                            const engine::Vec4& face = colour::kButton, SOUNDNAME sound = SOUNDNAME::ZCLICK);
// A button with a coloured face and a caption, without press effect or sound: message
// `msg` followed by `caption`, or `caption` alone when msg < 0.
engine::Button& CaptionButton(engine::GameObject& parent, const std::string& name, const Box& box, int msg,
                              const std::string& caption, int font_size = 15);

// A window over the whole screen: a dimmer that keeps the pointer off what lies below,
// with a framed panel (the returned object) at `panel`. The window object is the
// panel's parent.
engine::GameObject& ModalWindow(engine::GameObject& parent, const std::string& name, const Box& panel);
// A window's title in gold at the top of its panel: message `msg`.
engine::Text& WindowTitle(engine::GameObject& panel, const Box& box, int msg,
                          engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// The "X" in a window panel's top right corner; a click hides `window`.
engine::Button& CloseButton(engine::GameObject& panel, engine::GameObject& window);
// A framed panel without dimmer.
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, const Box& box,
                          const engine::Vec4& tint = colour::kPanel);

// A horizontal slider from 0 to 1 with a fill and a handle.
engine::Slider& ValueSlider(engine::GameObject& parent, const std::string& name, const Box& box);
// An on/off switch: a box with a check mark.
engine::Toggle& CheckToggle(engine::GameObject& parent, const std::string& name, const Box& box);
// A one-line text field with a placeholder.
engine::InputField& TextField(engine::GameObject& parent, const std::string& name, const Box& box,
                              int font_size, const std::string& placeholder);

}  // namespace shellui
