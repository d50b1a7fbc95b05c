/*
 * Small builders for HUD elements in canvas units. The Box helpers turn distances from a corner,
 * an edge or the centre into signed offsets; Element turns a Box into an object with a
 * RectTransform, and Picture, Label and CaptionButton add their components on top of it. Captions
 * come from a message number or from literal text, and PictureOr puts a plain tinted sprite in
 * place of a picture the resources lack.
 */
#include "scenes/battle/HudWidgets.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/LanguaageSetAddtext.h"
#include "shell/LanguaageSettext.h"

namespace hudui {

// In each helper the first pair serves as both anchor and pivot, (0, 0) being the lower left.
// Positive distances from an edge lead into the parent, so the top helpers negate y and the right
// ones negate x: TopRight(20, 10, 100, 40) gives the offset (-20, -10), its right edge 20 units
// inside the parent's.
Box BottomLeft(float x, float y, float w, float h) {
    return {{0.0f, 0.0f}, {x, y}, {w, h}};
}
Box TopLeft(float x, float y, float w, float h) {
    return {{0.0f, 1.0f}, {x, -y}, {w, h}};
}
Box TopRight(float x, float y, float w, float h) {
    return {{1.0f, 1.0f}, {-x, -y}, {w, h}};
}
Box BottomRight(float x, float y, float w, float h) {
    return {{1.0f, 0.0f}, {-x, y}, {w, h}};
}
Box Centre(float x, float y, float w, float h) {
    return {{0.5f, 0.5f}, {x, y}, {w, h}};
}
Box TopCentre(float x, float y, float w, float h) {
    return {{0.5f, 1.0f}, {x, -y}, {w, h}};
}
Box BottomCentre(float x, float y, float w, float h) {
    return {{0.5f, 0.0f}, {x, y}, {w, h}};
}

// A missing picture is replaced on each call by a new texture with its own id. The result is not
// kept here, so a caller that needs it repeatedly should hold on to it.
engine::SpritePtr PictureOr(engine::Engine& engine, std::string_view path, const engine::Vec4& tint) {
    auto& resources = engine.Service<engine::Resources>();
    if (engine::SpritePtr found = resources.LoadSprite(path)) return found;
    constexpr int kSide = 4;
    auto texture = std::make_shared<engine::Texture>();
    texture->name = std::string(path);
    texture->width = kSide;
    texture->height = kSide;
    texture->id = resources.NewTextureId();
    // Sixteen pixels of four channels. The clamp comes before the cast, since a tint outside 0 to
    // 1 would not fit a byte; 0.55 becomes 140.25 and is rounded to 140.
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

engine::GameObject& Element(engine::GameObject& parent, const std::string& name, const Box& box) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Equal anchors make sizeDelta the element's real size and not a difference from the parent's.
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
    // Shifts the position by as much as the pivot moves, so the element stays where it is; this
    // has to run before the pivot is overwritten. BottomLeft(10, 20, 100, 40) goes from (10, 20)
    // to (60, 40). It holds for elements of fixed size, as sizeDelta is taken for the size.
    rect->anchoredPosition += (centre - rect->pivot) * rect->sizeDelta;
    rect->pivot = centre;
}

engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name,
                              const engine::RectOffset& margins) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent);
    object.AddComponent<engine::RectTransform>().Stretch(margins);
    return object;
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, const Box& box,
                       const engine::Vec4& tint, bool raycast) {
    auto& image = Element(parent, name, box).AddComponent<engine::Image>();
    image.color = tint;
    image.raycastTarget = raycast;
    image.preserveAspect = true;
    return image;
}

// Leaves raycastTarget at the Image's default, where Picture and Label set it; CaptionButton uses
// this image as the button's face.
engine::Image& Backdrop(engine::GameObject& object, const engine::Vec4& tint) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = tint;
    return image;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, const Box& box, int font_size,
                    engine::TextAnchor alignment, const engine::Vec4& tint) {
    auto& text = Element(parent, name, box).AddComponent<engine::Text>();
    text.fontSize = font_size;
    text.alignment = alignment;
    text.color = tint;
    text.raycastTarget = false;
    return text;
}

engine::Text& MessageLabel(engine::GameObject& parent, const std::string& name, const Box& box, int msg,
                           int font_size, engine::TextAnchor alignment, const std::string& suffix) {
    engine::Text& text = Label(parent, name, box, font_size, alignment);
    if (suffix.empty()) {
        text.gameObject().AddComponent<LanguaageSettext>().index = msg;
    } else {
        auto& label = text.gameObject().AddComponent<LanguaageSetAddtext>();
        label.index = msg;
        label.msgText = suffix;
    }
    return text;
}

engine::Button& CaptionButton(engine::GameObject& parent, const std::string& name, const Box& box, int msg,
                              const std::string& caption, int font_size) {
    engine::GameObject& object = Element(parent, name, box);
    Backdrop(object, colour::kButton);
    auto& button = object.AddComponent<engine::Button>();
    const Box fill = Centre(0.0f, 0.0f, box.size.x - 8.0f, box.size.y);
    // With a message number the caption becomes the message's suffix, and an empty one gives the
    // message alone. A negative number shows the caption as the entire text; 0 counts as a
    // message.
    if (msg >= 0) {
        MessageLabel(object, "Caption", fill, msg, font_size, engine::TextAnchor::MiddleCenter, caption);
    } else {
        Label(object, "Caption", fill, font_size, engine::TextAnchor::MiddleCenter).text = caption;
    }
    return button;
}

}  // namespace hudui
