/*
 * Builds UI objects in layers: Element and Stretched place a rectangle, Backdrop, Picture and
 * Label put one graphic on it, and the control builders combine these and wire the parts into a
 * Button, Slider, Toggle or InputField. Skinning is a second step over a plain look: a builder
 * first sets a flat colour, then tries SkinImage, and a missing picture leaves the flat version
 * standing. Objects are created from back to front, so the order of calls inside a builder decides
 * what is drawn over what.
 */
#include "scenes/ShellWidgets.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/ui/UiSkin.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/ButtonEffect.h"
#include "shell/LanguaageSetAddtext.h"
#include "shell/LanguaageSettext.h"
#include "shell/ShellCaptionText.h"

namespace shellui {

namespace {

// Hover lightens a skinned control, a press darkens it, and a control that is off
// turns grey.
engine::ColorBlock ControlTints() {
    engine::ColorBlock tints;
    tints.highlighted = engine::Vec4(1.15f, 1.15f, 1.12f, 1.0f);
    tints.pressed = engine::Vec4(0.78f, 0.78f, 0.8f, 1.0f);
    tints.disabled = engine::Vec4(0.55f, 0.55f, 0.58f, 0.85f);
    return tints;
}

// The skin picture of a button face in one of the menus' colours; other colours tint
// a light face.
const char* FacePicture(const engine::Vec4& face) {
    // The match is exact on all components, so a face must be passed as the palette constant
    // itself; a shade that is only close gets the plain picture.
    if (face == colour::kButton) return skin::kButtonBlue;
    if (face == colour::kPlay) return skin::kButtonPlay;
    if (face == colour::kQuiet) return skin::kButtonQuiet;
    return skin::kButtonPlain;
}

void ShadowText(engine::Text& text) {
    text.outline = true;
    text.outlineColor = engine::Vec4(0.0f, 0.0f, 0.0f, 0.55f);
}

// A button: its face in `face`, the button over it, and state tints once it is skinned.
engine::Button& FacedButton(engine::GameObject& object, const engine::Vec4& face) {
    engine::Image& image = Backdrop(object, face);
    auto& button = object.AddComponent<engine::Button>();
    // This compares pointers, not letters, which works because FacePicture hands back the very
    // constant. Only the plain picture is tinted, at 1.25 times the face (0.4 becomes 0.5); the
    // others already carry their colour and are drawn in white.
    const bool light = FacePicture(face) == skin::kButtonPlain;
    if (SkinImage(image, FacePicture(face), light ? face * 1.25f : colour::kPicture))
        button.colors = ControlTints();
    return button;
}

}  // namespace

bool SkinImage(engine::Image& image, std::string_view path, const engine::Vec4& tint) {
    engine::SpritePtr sprite =
        skin::WithSkinBorder(image.engine().Service<engine::Resources>().LoadSprite(path), path);
    // Nothing on the image changes before this check, so callers can read the result as "is
    // skinned" and keep the colour they set earlier.
    if (!sprite) return false;
    image.sprite = std::move(sprite);
    // Read through image.sprite because the local pointer has just been moved from. Only a sprite
    // with a border is sliced, which keeps its corners undistorted when the box is stretched.
    image.type = image.sprite->hasBorder() ? engine::ImageType::Sliced : engine::ImageType::Simple;
    image.pixelsPerUnitMultiplier = skin::kPixelsPerUnit;
    image.color = tint;
    return true;
}

// Neither offset is flipped here, so a positive y moves the element up, unlike in the Top
// builders.
Box Centre(float x, float y, float w, float h) {
    return {{0.5f, 0.5f}, {x, y}, {w, h}};
}
Box TopCentre(float x, float y, float w, float h) {
    // Canvas y grows upward, so a distance down from the top edge is stored negated: y = 20
    // becomes an offset of -20.
    return {{0.5f, 1.0f}, {x, -y}, {w, h}};
}
Box BottomCentre(float x, float y, float w, float h) {
    return {{0.5f, 0.0f}, {x, y}, {w, h}};
}
Box TopLeft(float x, float y, float w, float h) {
    return {{0.0f, 1.0f}, {x, -y}, {w, h}};
}
Box TopRight(float x, float y, float w, float h) {
    // Both axes point inward from the corner: TopRight(16, 16, 56, 56) stores (-16, -16), and with
    // the pivot in the same corner the box ends 16 units short of the right and top edges.
    return {{1.0f, 1.0f}, {-x, -y}, {w, h}};
}
Box BottomLeft(float x, float y, float w, float h) {
    return {{0.0f, 0.0f}, {x, y}, {w, h}};
}
Box BottomRight(float x, float y, float w, float h) {
    // Only x is negated; y already points into the parent when measured from the bottom.
    return {{1.0f, 0.0f}, {-x, y}, {w, h}};
}
Box MiddleLeft(float x, float y, float w, float h) {
    return {{0.0f, 0.5f}, {x, y}, {w, h}};
}
Box MiddleRight(float x, float y, float w, float h) {
    return {{1.0f, 0.5f}, {-x, y}, {w, h}};
}

engine::SpritePtr PictureOr(engine::Engine& engine, std::string_view path, const engine::Vec4& tint) {
    auto& resources = engine.Service<engine::Resources>();
    if (engine::SpritePtr found = resources.LoadSprite(path)) return found;
    constexpr int kSide = 4;
    auto texture = std::make_shared<engine::Texture>();
    texture->name = std::string(path);
    texture->width = kSide;
    texture->height = kSide;
    texture->id = resources.NewTextureId();
    // Writes 16 texels of 4 channels, 64 bytes, matching the width and height set above. Clamping
    // comes before the conversion so a tint above 1 cannot wrap around in a byte; 0.5 gives 127.5,
    // rounded to 128.
    for (int i = 0; i < kSide * kSide; ++i)
        for (int c = 0; c < 4; ++c)
            texture->rgba.push_back(
                static_cast<uint8_t>(std::lround(std::clamp(tint[c], 0.0f, 1.0f) * 255.0f)));
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::string(path);
    sprite->texture = std::move(texture);
    sprite->width = kSide;
    sprite->height = kSide;
    return sprite;
}

engine::Canvas& ScreenCanvas(engine::Scene& scene, const std::string& name, int sorting_order) {
    engine::GameObject& root = scene.CreateGameObject(name);
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceResolution = kReference;
    // Laid out for the reference size; other shapes of screen only add room.
    canvas.scaleMode = engine::CanvasScaleMode::Expand;
    canvas.sortingOrder = sorting_order;
    return canvas;
}

float FingerUnits(engine::Engine& engine) {
    const engine::Screen& screen = engine.screen();
    // Also guards the division below: a screen without width or height would make the scale 0.
    if (screen.touch_target <= 0.0f || screen.width <= 0 || screen.height <= 0) return 0.0f;
    // The scale of ScreenCanvas's Expand mode.
    const float scale = std::min(static_cast<float>(screen.width) / kReference.x,
                                 static_cast<float>(screen.height) / kReference.y);
    // Converts pixels to canvas units. On a 2560×1080 screen the scale is min(2.0, 1.5) = 1.5, so
    // a touch target of 150 pixels is 100 units.
    return screen.touch_target / scale;
}

engine::GameObject& Element(engine::GameObject& parent, const std::string& name, const Box& box) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors lie on one point, so sizeDelta is the element's full size whatever the parent
    // measures. CentrePivot relies on this.
    rect.SetAnchors(box.corner, box.corner);
    rect.pivot = box.corner;
    rect.anchoredPosition = box.offset;
    rect.sizeDelta = box.size;
    return object;
}

void CentrePivot(engine::GameObject& element) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Vec2 centre(0.5f);
    // The offset must be corrected while the old pivot is still known. For a 100×40 box from
    // TopLeft at offset (10, -20), the pivot goes from (0, 1) to the centre, so (50, -20) is added
    // and the offset becomes (60, -40). A stretched element would come out wrong, as its sizeDelta
    // is not its size.
    rect->anchoredPosition += (centre - rect->pivot) * rect->sizeDelta;
    rect->pivot = centre;
}

engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name,
                              const engine::RectOffset& margins) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent);
    object.AddComponent<engine::RectTransform>().Stretch(margins);
    return object;
}

engine::Image& Backdrop(engine::GameObject& object, const engine::Vec4& tint) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = tint;
    return image;
}

// With the skin only red, green and blue are scaled, 0.20 to 0.26 for instance; alpha passes
// through unchanged, so a see-through row stays equally see-through.
engine::Image& RowBackdrop(engine::GameObject& object, const engine::Vec4& tint) {
    engine::Image& image = Backdrop(object, tint);
    // The tile is light: a little more of the tint keeps the row as dark as before.
    SkinImage(image, skin::kTile, engine::Vec4(engine::Vec3(tint) * 1.3f, tint.a));
    return image;
}

engine::Button& RowButton(engine::GameObject& object) {
    auto& button = object.AddComponent<engine::Button>();
    const auto* image = object.GetComponent<engine::Image>();
    // The sprite is the sign that RowBackdrop found its skin, so the backdrop has to be on the
    // object before this call; otherwise the button keeps its default colours.
    if (image && image->sprite) button.colors = ControlTints();
    return button;
}

engine::Image& HudPanelBackdrop(engine::GameObject& object) {
    engine::Image& image = Backdrop(object, colour::kHudPanel);
    // As see-through as the plain HUD panel, so the board shows a little behind it.
    SkinImage(image, skin::kPanel, engine::Vec4(1.0f, 1.0f, 1.0f, colour::kHudPanel.a));
    return image;
}

engine::Image& ScreenBackdrop(engine::GameObject& object) {
    engine::Image& image = Backdrop(object, colour::kScreen);
    SkinImage(image, skin::kScreen);
    return image;
}

engine::Text& Logo(engine::GameObject& parent, const std::string& name, const Box& box, int font_size,
                   const std::string& text) {
    // A ribbon behind the word, wider and taller than its box, and a drop shadow under it.
    const engine::Vec2 banner_size(static_cast<float>(font_size) * 8.0f, box.size.y * 1.4f);
    // Keeps the ribbon centred on the word although it grows from the box's corner. With a
    // TopCentre box of 600×100 and font size 100 the ribbon is 800×140; the difference (200, 40)
    // times (0, 0.5) lifts it by 20, leaving 20 units over above and below.
    const Box banner{box.corner, box.offset + (banner_size - box.size) * (box.corner - engine::Vec2(0.5f)),
                     banner_size};
    engine::Image& ribbon = Picture(parent, name + "Banner", banner, colour::kPicture);
    // Picture turns aspect keeping on; the ribbon has to fill its computed box instead.
    ribbon.preserveAspect = false;
    // Without a sprite the image would be a white block behind the title, so it is switched off.
    if (!SkinImage(ribbon, skin::kBanner)) ribbon.SetEnabled(false);
    // The shadow's shift grows with the letters: size 50 moves it 3 units right and 3 down.
    const float drop = static_cast<float>(font_size) * 0.06f;
    Box below = box;
    below.offset += engine::Vec2(drop, -drop);
    engine::Text& shadow = Label(parent, name + "Shadow", below, font_size, engine::TextAnchor::MiddleCenter,
                                 engine::Vec4(0.0f, 0.0f, 0.0f, 0.6f));
    shadow.text = text;
    engine::Text& title =
        Label(parent, name, box, font_size, engine::TextAnchor::MiddleCenter, colour::kGold);
    title.text = text;
    title.outline = true;
    title.outlineColor = engine::Vec4(0.24f, 0.12f, 0.02f, 0.95f);
    return title;
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, const Box& box,
                       const engine::Vec4& tint, bool raycast) {
    auto& image = Element(parent, name, box).AddComponent<engine::Image>();
    image.color = tint;
    image.raycastTarget = raycast;
    // The picture is fitted inside its box rather than stretched to it; callers that need the
    // whole box filled turn this off again.
    image.preserveAspect = true;
    return image;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, const Box& box, int font_size,
                    engine::TextAnchor alignment, const engine::Vec4& tint) {
    auto& text = Element(parent, name, box).AddComponent<engine::Text>();
    text.fontSize = font_size;
    text.alignment = alignment;
    text.color = tint;
    // Labels let the pointer through, so a caption does not take the click from the button under
    // it.
    text.raycastTarget = false;
    return text;
}

engine::Text& MessageLabel(engine::GameObject& parent, const std::string& name, const Box& box, int msg,
                           int font_size, engine::TextAnchor alignment, const std::string& suffix,
                           const engine::Vec4& tint) {
    engine::Text& text = Label(parent, name, box, font_size, alignment, tint);
    // Has to follow Label, which sets the font size that the smallest size is derived from.
    FitCaption(text);
    // The text itself stays empty here; the component added below supplies it from the message
    // number. The variant with a suffix is used only when there is something to append.
    if (suffix.empty()) {
        text.gameObject().AddComponent<LanguaageSettext>().index = msg;
    } else {
        auto& label = text.gameObject().AddComponent<LanguaageSetAddtext>();
        label.index = msg;
        label.msgText = suffix;
    }
    return text;
}

engine::Button& PressButton(engine::GameObject& parent, const std::string& name, const Box& box,
                            const Caption& caption, int font_size, const engine::Vec4& face,
                            SOUNDNAME sound) {
    engine::GameObject& object = Element(parent, name, box);
    engine::Button& button = FacedButton(object, face);
    object.AddComponent<ButtonEffect>().soundtype = sound;
    // The caption sits a little high on the face, above its darker lower lip.
    const Box fill = Centre(0.0f, 1.0f, box.size.x - 12.0f, box.size.y);
    engine::Text* text = nullptr;
    // Message 0 is a real message, so only a negative number selects the fixed text. Fixed text
    // keeps its font size, while MessageLabel lets its caption shrink.
    if (caption.msg >= 0) {
        text =
            &MessageLabel(object, "Caption", fill, caption.msg, font_size, engine::TextAnchor::MiddleCenter);
    } else {
        text = &Label(object, "Caption", fill, font_size, engine::TextAnchor::MiddleCenter);
        text->text = caption.text;
    }
    ShadowText(*text);
    return button;
}

engine::Button& CaptionButton(engine::GameObject& parent, const std::string& name, const Box& box, int msg,
                              const std::string& caption, int font_size) {
    engine::GameObject& object = Element(parent, name, box);
    engine::Button& button = FacedButton(object, colour::kButton);
    // Leaves 4 units free on either side of the caption. Its child name must stay "Caption", as
    // OwnCaption finds it by that name, here and in PressButton.
    const Box fill = Centre(0.0f, 0.0f, box.size.x - 8.0f, box.size.y);
    if (msg >= 0) {
        MessageLabel(object, "Caption", fill, msg, font_size, engine::TextAnchor::MiddleCenter, caption);
    } else {
        Label(object, "Caption", fill, font_size, engine::TextAnchor::MiddleCenter).text = caption;
    }
    return button;
}

engine::GameObject& ModalWindow(engine::GameObject& parent, const std::string& name, const Box& panel) {
    engine::GameObject& window = Stretched(parent, name);
    Backdrop(window, colour::kDimmer);
    // Callers get the panel, not the window. To close everything they must hide the panel's
    // parent; hiding the panel alone would leave the dimmer up, still taking the pointer.
    return Panel(window, "Panel", panel);
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, const Box& box,
                          const engine::Vec4& tint) {
    engine::GameObject& frame = Element(parent, name, box);
    engine::Image& edge = Backdrop(frame, colour::kFrame);
    // The edge fills the frame and the face is inset by 3 units, so a 3-unit rim shows. The face
    // is the first child, which puts it beneath whatever is added to the panel later.
    engine::Image& face = Backdrop(Stretched(frame, "Face", {3.0f, 3.0f, 3.0f, 3.0f}), tint);
    face.raycastTarget = false;
    // The panel and inset skins draw edge and face in one picture, so the face rectangle
    // hides; a panel of another tint keeps the plain frame.
    const char* picture = tint == colour::kPanel  ? skin::kPanel
                          : tint == colour::kSlot ? skin::kInset
                                                  : nullptr;
    // Only the face's alpha goes to 0: a second opaque rectangle would cover the picture now drawn
    // by the edge. If the picture is missing, edge and face both stay visible.
    if (picture && SkinImage(edge, picture)) face.color.a = 0.0f;
    return frame;
}

engine::Slider& ValueSlider(engine::GameObject& parent, const std::string& name, const Box& box) {
    engine::GameObject& object = Element(parent, name, box);
    // The track is the part that takes the pointer for the whole slider; fill, handle and knob all
    // leave it alone.
    SkinImage(Backdrop(object, colour::kTrack), skin::kTrack);
    auto& slider = object.AddComponent<engine::Slider>();
    engine::GameObject& fill_area = Stretched(object, "Fill Area", {4.0f, 4.0f, 6.0f, 6.0f});
    engine::GameObject& fill = Stretched(fill_area, "Fill");
    engine::Image& fill_image = Backdrop(fill, colour::kGold);
    fill_image.raycastTarget = false;
    SkinImage(fill_image, skin::kFill);
    // The inset of 8 is half the handle's width of 16, set below.
    engine::GameObject& handle_area = Stretched(object, "Handle Slide Area", {8.0f, 8.0f, 0.0f, 0.0f});
    engine::GameObject& handle = handle_area.scene().CreateGameObject("Handle", &handle_area);
    auto& handle_rect = handle.AddComponent<engine::RectTransform>();
    // The anchors meet in x but span the area in y, so the width is a plain 16 while the 8 is
    // added to the area's height: an area 24 high gives a handle of 32.
    handle_rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    handle_rect.sizeDelta = {16.0f, 8.0f};
    engine::Image& handle_image = Backdrop(handle, colour::kText);
    handle_image.raycastTarget = false;
    // A round knob over the narrow handle.
    engine::Image& knob = Picture(handle, "Knob", Centre(0.0f, 0.0f, 34.0f, 34.0f), colour::kPicture);
    // The narrow bar turns transparent but stays in place, because the slider moves the handle and
    // the knob only follows as its child. Without the picture the bar is shown and the knob, which
    // would be a white square, is switched off.
    if (SkinImage(knob, skin::kKnob)) {
        handle_image.color.a = 0.0f;
    } else {
        knob.SetEnabled(false);
    }
    // The slider was added before its parts existed, so it is connected only now that both
    // rectangles are there.
    slider.fillRect = fill.GetComponent<engine::RectTransform>();
    slider.handleRect = &handle_rect;
    return slider;
}

engine::Toggle& CheckToggle(engine::GameObject& parent, const std::string& name, const Box& box) {
    engine::GameObject& object = Element(parent, name, box);
    engine::Image& box_image = Backdrop(object, colour::kTrack);
    auto& toggle = object.AddComponent<engine::Toggle>();
    if (SkinImage(box_image, skin::kCheckBox)) toggle.colors = ControlTints();
    object.AddComponent<ButtonEffect>();
    engine::Image& mark = Backdrop(Stretched(object, "Checkmark", {8.0f, 8.0f, 8.0f, 8.0f}), colour::kGold);
    mark.raycastTarget = false;
    // With the skin the mark loses its gold, since SkinImage replaces the colour with its default
    // white tint.
    SkinImage(mark, skin::kCheckMark);
    // Hands the mark to the toggle as the graphic that stands for its on state; the box stays
    // visible either way.
    toggle.graphic = &mark;
    return toggle;
}

engine::InputField& TextField(engine::GameObject& parent, const std::string& name, const Box& box,
                              int font_size, const std::string& placeholder) {
    engine::GameObject& object = Element(parent, name, box);
    engine::Image& slot = Backdrop(object, colour::kTrack);
    auto& field = object.AddComponent<engine::InputField>();
    if (SkinImage(slot, skin::kSlot)) field.colors = ControlTints();
    // Text and hint share one box, so the hint stands exactly where typing will appear. A field of
    // 400×48 leaves 376×40 for them.
    const Box inner = Centre(0.0f, 0.0f, box.size.x - 24.0f, box.size.y - 8.0f);
    engine::Text& shown = Label(object, "Text", inner, font_size, engine::TextAnchor::MiddleLeft);
    engine::Text& hint =
        Label(object, "Placeholder", inner, font_size, engine::TextAnchor::MiddleLeft, colour::kDim);
    hint.text = placeholder;
    field.textComponent = &shown;
    field.placeholder = &hint;
    return field;
}

engine::Text& WindowTitle(engine::GameObject& panel, const Box& box, int msg, engine::TextAnchor alignment) {
    return MessageLabel(panel, "Title", box, msg, 30, alignment, {}, colour::kGold);
}

engine::Button& CloseButton(engine::GameObject& panel, engine::GameObject& window) {
    engine::Button& close =
        PressButton(panel, "Close", TopRight(16.0f, 16.0f, 56.0f, 56.0f), {-1, "X"}, 26, colour::kQuiet);
    // The click tests a Ref, so it does nothing once the window is gone. The window is hidden, not
    // destroyed, and can be shown again.
    close.onClick.AddListener([window_ref = engine::Ref<engine::GameObject>(&window)] {
        if (window_ref) window_ref->SetActive(false);
    });
    return close;
}

void OwnCaption(engine::Button& button, ShellCaption caption) {
    // A button without a child named "Caption" is left unchanged.
    if (engine::GameObject* label = button.gameObject().FindChild("Caption")) {
        label->AddComponent<ShellCaptionText>().caption = caption;
        // Fitting is repeated here because a caption made from fixed text has not been through
        // FitCaption.
        if (auto* text = label->GetComponent<engine::Text>()) FitCaption(*text);
    }
}

void OwnCaption(engine::Text& label, ShellCaption caption) {
    label.gameObject().AddComponent<ShellCaptionText>().caption = caption;
    FitCaption(label);
}

void FitCaption(engine::Text& label) {
    // A caption longer in another language shrinks rather than wrapping out of its box,
    // down to two thirds of its size (and never below 8).
    label.bestFit = true;
    // Integer arithmetic rounds down: 22 gives 14, while 10 gives 6 and is raised to 8. The value
    // is taken once, so a font size changed afterwards needs another call.
    label.minFontSize = std::max(8, label.fontSize * 2 / 3);
}

}  // namespace shellui
