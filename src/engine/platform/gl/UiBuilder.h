#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/gl/TextLayout.h"
#include "engine/platform/gl/UiGeometry.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class Canvas;
class Image;
class Text;
struct CanvasElement;

// Turns a canvas's graphics into triangles: images (plain, picture, sliced, horizontal,
// vertical and radial fills, kept aspect), texts with their styled runs and
// outlines. A screen canvas comes out in screen points, a world canvas in world
// units. Text layouts are kept between frames while their text and box stay.
class UiBuilder {
  public:
    // `glyphs` may be none: texts are then skipped.
    void SetGlyphs(GlyphSource* glyphs, float line_height_factor, uint64_t glyph_generation);

    // `pixel_ratio`: drawable pixels per screen point (high-density displays).
    // False when the canvas cannot be seen (a world canvas with no camera or behind it).
    bool AddCanvas(const Canvas& canvas, float pixel_ratio, UiGeometry& out);

    // The text that shows a focused text field gets a caret after its last character
    // while `visible` (it blinks); none: no caret.
    void SetCaret(const Text* text, bool visible) {
        caret_text_ = text;
        caret_visible_ = visible;
    }

    // Forgets layouts not used for a while; call once per frame.
    void EndFrame();

    // The outline of a radial fill of a unit square ([-1, 1]²), from its centre:
    // `amount` of a turn from `origin` (0 bottom, 1 right, 2 top, 3 left).
    static std::vector<Vec2> RadialRim(float amount, int origin, bool clockwise);

  private:
    struct Mapping {
        Mat4 to_output{1.0f};
        float pixels_per_unit = 1.0f;
        float pixel_ratio = 1.0f;
        bool screen = true;
        const Camera* camera = nullptr;  // a world canvas's
    };
    struct Cached {
        std::string text;
        int font_size = 0;
        Vec4 color{0.0f};
        bool rich = false;
        Rect rect;
        int alignment = 0;
        float line_spacing = 0.0f;
        float pixels_per_unit = 0.0f;
        bool wrap = true;
        int shown_size = 0;
        uint64_t generation = 0;
        uint64_t last_used = 0;
        std::vector<LaidGlyph> glyphs;
    };

    void AddImage(const Image& image, const CanvasElement& element, const Mapping& map, UiGeometry& out);
    void AddSliced(const Image& image, const CanvasElement& element, const Mapping& map, const Rect& rect,
                   Vec2 uv_min, Vec2 uv_max, Vec2 extent, const Vec4& color, UiGeometry& out);
    void AddText(const Text& text, const CanvasElement& element, const Mapping& map, UiGeometry& out);
    const std::vector<LaidGlyph>& Layout(const Text& text, const Rect& rect, float pixels_per_unit);
    void AddCaret(const Text& text, const std::vector<LaidGlyph>& glyphs, const CanvasElement& element,
                  const Mapping& map, float pixels_per_unit, UiGeometry& out);

    GlyphSource* glyphs_ = nullptr;
    float line_height_factor_ = 1.2f;
    uint64_t generation_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<const Text*, Cached> layouts_;
    const Text* caret_text_ = nullptr;
    bool caret_visible_ = false;
};

}  // namespace engine
