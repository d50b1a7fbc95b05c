/*
 * Walks a canvas's elements and appends quads and fans to a UiGeometry. AddCanvas first settles
 * one Mapping, the matrix from canvas to output plus a pixel density, and each image or text is
 * then placed through its own RectPlacement and that matrix. Glyph layouts are cached per Text and
 * shared between frames, so SetGlyphs has to supply a source before texts appear, and EndFrame
 * ages the cache. Screen text is rounded to whole pixels in output space, while world text is
 * measured through a PixelFrame at the spot where it stands.
 */
#include "engine/platform/gl/UiBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/platform/gl/PixelFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The point is taken at z = 0 and the resulting w is dropped without a divide, so `m` must be
// affine, as the scale, translation and transform products built here are.
Vec3 Out(const Mat4& m, Vec2 p) {
    return Vec3(m * Vec4(p, 0.0f, 1.0f));
}

// From an element's own units to the output's.
Mat4 ElementToOutput(const Mat4& to_output, const RectPlacement& place) {
    // Applied from right to left: scale, then origin, then output. With scale 2 and origin 5, a
    // local x of 10 lands at canvas x 25 before `to_output` acts.
    return to_output * glm::translate(Mat4(1.0f), Vec3(place.origin, 0.0f)) *
           glm::scale(Mat4(1.0f), Vec3(place.scale, 1.0f));
}

// Pixels per unit of a world text, in steps of about 3% so that a display moving a
// little keeps its layout and its glyph sizes.
float WorldPixelsPerUnit(float raw) {
    constexpr float kSteps = 24.0f;  // per doubling
    // The lower bound also keeps log2 away from zero and negative input, where it has no finite
    // result.
    const float clamped = std::clamp(raw, 0.01f, 64.0f);
    // Rounding happens on the logarithm, so steps are equal in ratio at each size. A raw 1.01
    // gives 0.34 steps and becomes 1.0; 1.03 gives 1.02 steps and becomes 2^(1/24), about 1.029.
    return std::exp2(std::round(std::log2(clamped) * kSteps) / kSteps);
}

// Pens of a world text on pixel corners. Where a line's glyphs come out within a pixel
// of their size drawn one glyph pixel to one screen pixel, the line keeps the font's
// whole-pixel advances from its first pen (moved so that the line stays aligned as
// laid out) and its glyphs are drawn at that size; other glyphs keep their scale and
// only their pens move to the nearest pixel corner.
void PlaceOnPixels(const std::vector<LaidGlyph>& glyphs, const PixelFrame& frame, int column,
                   std::vector<Vec2>& pens, std::vector<float>& spans) {
    pens.resize(glyphs.size());
    spans.resize(glyphs.size());
    // The share of a line's leftover width that goes to its left: none for left-aligned text, half
    // for centred, all for right-aligned.
    const float align = column == 1 ? 0.5f : column == 2 ? 1.0f : 0.0f;
    size_t begin = 0;
    while (begin < glyphs.size()) {
        const LaidGlyph& first = glyphs[begin];
        size_t end = begin + 1;
        float tallest = first.box.size.y;
        // A run ends where the baseline or the glyph scale changes, or where the pen steps back to
        // the left. The pixel arithmetic below measures from the run's first pen with a single
        // `u`, so mixing scales in a run would misplace its glyphs.
        while (end < glyphs.size() && glyphs[end].pen.y == first.pen.y &&
               glyphs[end].units_per_pixel == first.units_per_pixel &&
               glyphs[end].pen.x >= glyphs[end - 1].pen.x) {
            tallest = std::max(tallest, glyphs[end].box.size.y);
            ++end;
        }
        const float u = first.units_per_pixel;
        const float ratio = u * frame.Scale();
        // `ratio` is screen pixels per glyph pixel, and the product is the error in pixels over
        // the tallest glyph. A 20 pixel glyph passes up to a ratio of 1.05, a 40 pixel one only up
        // to 1.025. The test on `u` also guards the divisions by it below.
        const bool one_to_one = frame.Upright() && u > 0.0f && std::abs(ratio - 1.0f) * tallest <= 1.0f;
        if (one_to_one) {
            const Vec2 start = frame.ToPixels(first.pen);
            const float laid = frame.ToPixels(glyphs[end - 1].pen).x - start.x;
            const float drawn = (glyphs[end - 1].pen.x - first.pen.x) / u;
            // `laid` and `drawn` run from the first pen to the last, in screen pixels. If a
            // centred line was laid 103 wide but draws 100 wide, its start moves right by 1.5
            // before rounding, which keeps its middle in place.
            const Vec2 origin = glm::round(start + Vec2((laid - drawn) * align, 0.0f));
            for (size_t i = begin; i < end; ++i) {
                // With a whole origin and whole offsets each pen falls on a pixel corner, and
                // rounding from the first pen instead of the previous one keeps errors from adding
                // up along the line.
                const Vec2 px = origin + Vec2(std::round((glyphs[i].pen.x - first.pen.x) / u), 0.0f);
                pens[i] = glyphs[i].pen + frame.LocalStep(px - frame.ToPixels(glyphs[i].pen));
                spans[i] = 1.0f;
            }
        } else {
            for (size_t i = begin; i < end; ++i) {
                // Here the glyphs are stretched anyway, so each pen is snapped by itself and the
                // span keeps the true scale.
                pens[i] = frame.Snap(glyphs[i].pen);
                spans[i] = glyphs[i].units_per_pixel * frame.Scale();
            }
        }
        begin = end;
    }
}

}  // namespace

void UiBuilder::SetGlyphs(GlyphSource* glyphs, float line_height_factor, uint64_t glyph_generation) {
    // Cached glyphs hold atlas pages and texture coordinates of the old source, which mean nothing
    // once the source or its generation changes.
    if (glyphs != glyphs_ || glyph_generation != generation_) layouts_.clear();
    glyphs_ = glyphs;
    line_height_factor_ = line_height_factor;
    generation_ = glyph_generation;
}

void UiBuilder::EndFrame() {
    ++frame_;
    constexpr uint64_t kKeepFrames = 120;
    // An entry last used in frame 10 survives through frame 130 and goes at 131. The keys are
    // compared but not dereferenced, so an entry may outlive its Text until it ages out here.
    std::erase_if(layouts_, [&](const auto& kv) { return kv.second.last_used + kKeepFrames < frame_; });
}

bool UiBuilder::AddCanvas(const Canvas& canvas, float pixel_ratio, UiGeometry& out) {
    Mapping map;
    map.pixel_ratio = pixel_ratio;
    const Vec2 size = canvas.size();
    if (!canvas.isWorldSpace()) {
        const float scale = canvas.scaleFactor();
        map.to_output = glm::scale(Mat4(1.0f), Vec3(scale, scale, 1.0f));
        map.pixels_per_unit = scale * pixel_ratio;
    } else {
        const Camera* camera = canvas.camera();
        // Both early returns come before anything is added to `out`. The height test also protects
        // the division by `size.y` below.
        if (!camera || size.y <= 0.0f) return false;
        map.screen = false;
        map.camera = camera;
        // Element positions count from the canvas's lower left, so the shift puts the pivot on the
        // transform's origin: a 200 by 100 canvas with pivot (0.5, 0.5) moves by (-100, -50).
        map.to_output = canvas.transform().LocalToWorldMatrix() *
                        glm::translate(Mat4(1.0f), Vec3(-canvas.pivot() * size, 0.0f));
        // How large the canvas looks: screen pixels across its height at its centre.
        const Vec3 a = camera->WorldToScreenPoint(Out(map.to_output, size * Vec2(0.5f, 0.0f)));
        const Vec3 b = camera->WorldToScreenPoint(Out(map.to_output, size * Vec2(0.5f, 1.0f)));
        // A canvas is dropped when both its bottom and top midpoints lie behind the camera; with
        // one of them in front it is still built.
        if (a.z <= 0.0f && b.z <= 0.0f) return false;
        const float pixels = glm::length(Vec2(b) - Vec2(a)) * pixel_ratio;
        // 300 pixels across a height of 100 units give 3 pixels per unit. The clamp bounds the
        // density when the canvas is seen edge on or from very near. AddText falls back on this
        // value when it has no PixelFrame.
        map.pixels_per_unit = std::clamp(pixels / size.y, 0.05f, 8.0f);
    }
    // Elements are added in the order the canvas lists them, and that becomes the drawing order. A
    // graphic that is neither an Image nor a Text adds nothing.
    for (const CanvasElement& element : canvas.Elements()) {
        if (const auto* image = dynamic_cast<const Image*>(element.graphic)) {
            AddImage(*image, element, map, out);
        } else if (const auto* text = dynamic_cast<const Text*>(element.graphic)) {
            AddText(*text, element, map, out);
        }
    }
    return true;
}

std::vector<Vec2> UiBuilder::RadialRim(float amount, int origin, bool clockwise) {
    std::vector<Vec2> rim;
    amount = Clamp01(amount);
    // An empty rim tells AddImage that there is nothing to draw.
    if (amount <= 0.0f) return rim;
    constexpr float kPi = std::numbers::pi_v<float>;
    // The start direction as a math angle: bottom, right, top, left.
    constexpr float kStarts[4] = {1.5f * kPi, 0.0f, 0.5f * kPi, kPi};
    // The double remainder brings negative origins into range too: -1 becomes 3, the left side.
    const float start = kStarts[((origin % 4) + 4) % 4];
    // Angles grow counter-clockwise with y up, so a clockwise fill runs through them backwards.
    const float sign = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2.0f * kPi;
    const auto point = [](float angle) {
        const Vec2 d(std::cos(angle), std::sin(angle));
        // Dividing by the larger component pushes the point from the circle out to the square: 45
        // degrees gives (0.707, 0.707) and becomes (1, 1). Sine and cosine are not zero together,
        // so the divisor is not zero.
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    rim.push_back(point(start));
    // Every start is on an edge's middle, so the corners come 45, 135, 225 and 315
    // degrees along the sweep; passing them keeps the square's edges straight.
    for (int k = 0; k < 4; ++k) {
        const float at = kPi * 0.25f + kPi * 0.5f * static_cast<float>(k);
        // The small margin keeps a corner that coincides with the end of the sweep from being
        // added twice, as with an amount of 0.125. An amount of 0.25 yields three points: start,
        // the corner at 45 degrees, end.
        if (at >= sweep - 1e-5f) break;
        rim.push_back(point(start + sign * at));
    }
    // On a full turn this point falls back on the start, which closes the fan, because AddFan does
    // not join its last point to its first.
    rim.push_back(point(start + sign * sweep));
    return rim;
}

void UiBuilder::AddSliced(const Image& image, const CanvasElement& element, const Mapping& map,
                          const Rect& rect, Vec2 uv_min, Vec2 uv_max, Vec2 extent, const Vec4& color,
                          UiGeometry& out) {
    const Vec4& border_px = image.sprite->border;
    // The floor keeps a zero or negative multiplier from breaking the division of the border
    // further down.
    const float multiplier = std::max(image.pixelsPerUnitMultiplier, 1e-3f);
    // The border as a share of the sprite's own pixels: 12 pixels of a sprite 48 wide are 0.25.
    // The caller guarantees a positive `extent`.
    const Vec4 fraction = glm::clamp(border_px / Vec4(extent.x, extent.y, extent.x, extent.y), 0.0f, 1.0f);
    const RectPlacement& place = element.placement;
    const UiTexture texture{image.sprite->texture};
    // Fractions count from the picture's lower left; v grows downward in the texture.
    const auto uv = [&](Vec2 f) {
        return Vec2(uv_min.x + (uv_max.x - uv_min.x) * f.x, uv_max.y + (uv_min.y - uv_max.y) * f.y);
    };
    // The multiplier changes the border's size on the canvas but not the part of the picture it
    // shows. With a multiplier of 2, a 12 pixel border covers 6 units and still samples the same
    // 12 pixels.
    for (const SlicePiece& piece : SlicePieces(rect, border_px / multiplier, fraction, image.fillCenter)) {
        const Rect& r = piece.rect;
        // Corner and texture arrays share the order AddQuad expects: lower left, upper left, upper
        // right, lower right.
        const std::array<Vec2, 4> corners = {r.min(), Vec2(r.x, r.y + r.height), r.max(),
                                             Vec2(r.x + r.width, r.y)};
        const std::array<Vec2, 4> uvs = {uv(piece.from), uv({piece.from.x, piece.to.y}), uv(piece.to),
                                         uv({piece.to.x, piece.from.y})};
        std::array<Vec3, 4> positions;
        for (size_t i = 0; i < 4; ++i)
            positions[i] = Out(map.to_output, place.ToCanvas(corners[i]));
        out.AddQuad(texture, positions, uvs, color);
    }
}

void UiBuilder::AddImage(const Image& image, const CanvasElement& element, const Mapping& map,
                         UiGeometry& out) {
    Vec4 color = image.color * element.stateTint;
    color.a *= element.groupAlpha;
    if (color.a <= 0.001f) return;
    UiTexture texture;
    Vec2 uv_min(0.0f), uv_max(1.0f);  // uv_min is the upper left
    // A copy, because keeping the aspect may shrink it below.
    Rect rect = element.placement.local;
    if (image.sprite) {
        const Sprite& sprite = *image.sprite;
        // A sprite without a usable texture draws nothing, whereas an image with no sprite at all
        // goes on as a rectangle of plain colour.
        if (!sprite.texture || sprite.texture->width <= 0 || sprite.texture->height <= 0) return;
        texture.texture = sprite.texture;
        const Vec2 tex(static_cast<float>(sprite.texture->width), static_cast<float>(sprite.texture->height));
        Vec2 at(static_cast<float>(sprite.x), static_cast<float>(sprite.y));
        Vec2 extent(static_cast<float>(sprite.width), static_cast<float>(sprite.height));
        // A sprite without a size of its own stands for the whole texture. This also makes the
        // later divisions by `extent` valid.
        if (extent.x <= 0.0f || extent.y <= 0.0f) {
            at = Vec2(0.0f);
            extent = tex;
        }
        uv_min = at / tex;
        uv_max = (at + extent) / tex;
        // Slicing is settled before the aspect step, so a sliced image fills its whole rect. A
        // Sliced image whose sprite has no border goes on as an ordinary quad.
        if (image.type == ImageType::Sliced && sprite.hasBorder()) {
            AddSliced(image, element, map, Rect(rect), uv_min, uv_max, extent, color, out);
            return;
        }
        if (image.preserveAspect && rect.width > 0.0f && rect.height > 0.0f) {
            const float aspect = extent.x / extent.y;
            // The longer side is cut and the rest split evenly: a square picture in a 200 by 100
            // rect gets width 100 and moves right by 50.
            if (rect.width / rect.height > aspect) {
                const float w = rect.height * aspect;
                rect.x += (rect.width - w) * 0.5f;
                rect.width = w;
            } else {
                const float h = rect.width / aspect;
                rect.y += (rect.height - h) * 0.5f;
                rect.height = h;
            }
        }
    }
    const RectPlacement& place = element.placement;
    const auto to_out = [&](Vec2 local) { return Out(map.to_output, place.ToCanvas(local)); };
    // Texture coordinates of a point of `rect` (v grows downward in the picture).
    const auto uv_at = [&](Vec2 local) {
        // The floor avoids dividing by zero in a rect without width or height.
        const Vec2 f = (local - rect.min()) / glm::max(rect.size(), Vec2(1e-6f));
        return Vec2(uv_min.x + (uv_max.x - uv_min.x) * f.x, uv_max.y + (uv_min.y - uv_max.y) * f.y);
    };

    if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360) {
        const std::vector<Vec2> rim = RadialRim(image.fillAmount(), image.fillOrigin, image.fillClockwise);
        if (rim.empty()) return;
        const Vec2 centre = rect.center();
        const Vec2 half = rect.size() * 0.5f;
        std::vector<UiVertex> ring;
        ring.reserve(rim.size());
        for (const Vec2& p : rim) {
            // Rim points lie on the square from -1 to 1, so half the size stretches them onto the
            // rect. Texture coordinates come from the same local point, so the fill uncovers the
            // picture without bending it.
            const Vec2 local = centre + p * half;
            ring.push_back({to_out(local), uv_at(local), color});
        }
        out.AddFan(texture, {to_out(centre), uv_at(centre), color}, ring);
        return;
    }
    // `uv_at` still measures against the full `rect`, so a partly filled image is cut off, not
    // squeezed into the visible part.
    const Rect shown = image.VisibleRect(rect);
    if (shown.width <= 0.0f || shown.height <= 0.0f) return;
    const std::array<Vec2, 4> corners = {shown.min(), Vec2(shown.x, shown.y + shown.height), shown.max(),
                                         Vec2(shown.x + shown.width, shown.y)};
    std::array<Vec3, 4> positions;
    std::array<Vec2, 4> uvs;
    for (size_t i = 0; i < 4; ++i) {
        positions[i] = to_out(corners[i]);
        uvs[i] = uv_at(corners[i]);
    }
    out.AddQuad(texture, positions, uvs, color);
}

const std::vector<LaidGlyph>& UiBuilder::Layout(const Text& text, const Rect& rect, float pixels_per_unit) {
    Cached& c = layouts_[&text];
    // Marked on hits as well as misses, or EndFrame would drop layouts that are still in use.
    c.last_used = frame_;
    // Whatever shapes the cached glyphs from the text's side must be compared here and stored
    // below. Colour belongs to the key because the laid glyphs carry it; outline settings do not,
    // since AddText applies them while emitting. The exact float comparison of the density hits
    // only because callers pass a quantised value.
    if (c.text == text.text && c.font_size == text.fontSize && c.color == text.color &&
        c.rich == text.richText && c.rect == rect && c.alignment == static_cast<int>(text.alignment) &&
        c.line_spacing == text.lineSpacing && c.pixels_per_unit == pixels_per_unit && c.wrap == text.wrap &&
        c.shown_size == text.shownFontSize() && c.generation == generation_)
        return c.glyphs;
    c.text = text.text;
    c.font_size = text.fontSize;
    c.color = text.color;
    c.rich = text.richText;
    c.rect = rect;
    c.alignment = static_cast<int>(text.alignment);
    c.line_spacing = text.lineSpacing;
    c.pixels_per_unit = pixels_per_unit;
    c.wrap = text.wrap;
    c.shown_size = text.shownFontSize();
    c.generation = generation_;
    TextLayoutSettings settings;
    settings.alignment = text.alignment;
    settings.line_spacing = text.lineSpacing;
    settings.line_height_factor = line_height_factor_;
    settings.pixels_per_unit = pixels_per_unit;
    settings.wrap = text.wrap;
    // Dereferences the source, so callers must have checked it, as AddText does. The returned
    // reference holds until this text is laid out again or its entry is erased.
    c.glyphs = LayoutText(text.runs(), rect, settings, *glyphs_);
    return c.glyphs;
}

void UiBuilder::AddText(const Text& text, const CanvasElement& element, const Mapping& map, UiGeometry& out) {
    const float alpha = element.groupAlpha;
    if (!glyphs_ || alpha <= 0.001f) return;
    const bool caret = caret_visible_ && caret_text_ == &text;
    // An empty text still goes on when it shows the caret, so that an empty field has one.
    if (text.text.empty() && !caret) return;
    const RectPlacement& place = element.placement;
    // The geometric mean stands for both axes: scales of 2 and 0.5 count as 1.
    const float element_scale = std::sqrt(std::abs(place.scale.x * place.scale.y));
    if (element_scale <= 1e-6f) return;
    // A world canvas's text is measured where it stands, so a label far from the
    // canvas's centre or on a scaled child is still laid out for the pixels it covers.
    std::optional<PixelFrame> frame;
    if (!map.screen && map.camera)
        frame = PixelFrame::Around(*map.camera, ElementToOutput(map.to_output, place), place.local.center(),
                                   map.pixel_ratio);
    // Quantised so that a canvas that moves a little keeps its layout.
    const float ppu = frame
                          ? WorldPixelsPerUnit(frame->Scale())
                          : std::max(0.01f, std::round(map.pixels_per_unit * element_scale * 32.0f) / 32.0f);
    const std::vector<LaidGlyph>& glyphs = Layout(text, place.local, ppu);
    // Comes before the test for no glyphs, so an empty field gets its caret, and before the glyph
    // quads, so the caret lies beneath them.
    if (caret) AddCaret(text, glyphs, element, map, ppu, out);
    if (glyphs.empty()) return;

    // Screen text lands on whole pixels so that glyphs stay sharp.
    const auto snap = [&](Vec2 local) {
        if (!map.screen) return local;
        const Vec2 canvas_point = place.ToCanvas(local);
        // With two pixels per point, an output position of 10.3 is 20.6 pixels, rounds to 21 and
        // returns as 10.5.
        const Vec2 px = glm::round(Vec2(Out(map.to_output, canvas_point)) * map.pixel_ratio);
        const Vec2 back = px / map.pixel_ratio;
        // Back into local units: undo the output scale and the placement.
        const float out_scale = map.to_output[0][0];
        Vec2 local_point;
        // A placement that cannot be inverted leaves the pen where it was laid.
        if (!place.FromCanvas(back / out_scale, &local_point)) return local;
        return local_point;
    };
    const auto quad = [&](const LaidGlyph& g, const std::array<Vec2, 4>& local, const Vec4& color) {
        const std::array<Vec3, 4> corners = {
            Out(map.to_output, place.ToCanvas(local[0])), Out(map.to_output, place.ToCanvas(local[1])),
            Out(map.to_output, place.ToCanvas(local[2])), Out(map.to_output, place.ToCanvas(local[3]))};
        // v grows downward in the atlas, so the lower corners take `uv_max.y`.
        const std::array<Vec2, 4> uvs = {Vec2(g.box.uv_min.x, g.box.uv_max.y), g.box.uv_min,
                                         Vec2(g.box.uv_max.x, g.box.uv_min.y), g.box.uv_max};
        out.AddQuad({nullptr, g.box.page}, corners, uvs, color);
    };
    // A world text's pens on pixel corners, with how many screen pixels a glyph pixel spans.
    std::vector<Vec2> pens;
    std::vector<float> spans;
    // `emit` reads both arrays by glyph index, so they have to be filled before its first call.
    if (frame) PlaceOnPixels(glyphs, *frame, AnchorColumn(text.alignment), pens, spans);
    // `shift` is in pixels (an outline copy's offset).
    const auto emit = [&](size_t index, Vec2 shift, const Vec4& color) {
        const LaidGlyph& g = glyphs[index];
        if (frame) {
            const float s = spans[index];
            // The box's offset leads from the pen to the ink's upper left with y up, so its height
            // is subtracted to reach the lower left.
            const Vec2 lower_left = g.box.offset * s - Vec2(0.0f, g.box.size.y * s) + shift;
            const Vec2 size = g.box.size * s;
            const auto at = [&](Vec2 px) { return pens[index] + frame->LocalStep(px); };
            quad(g,
                 {at(lower_left), at(lower_left + Vec2(0.0f, size.y)), at(lower_left + size),
                  at(lower_left + Vec2(size.x, 0.0f))},
                 color);
            return;
        }
        const float u = g.units_per_pixel;
        // Only the pen is snapped, and the box is built around it afterwards, so the glyph's own
        // proportions stay. Dividing by `ppu` turns the pixel shift into local units.
        const Vec2 pen = snap(g.pen) + shift / ppu;
        const float left = pen.x + g.box.offset.x * u;
        const float top = pen.y + g.box.offset.y * u;
        const float right = left + g.box.size.x * u;
        const float bottom = top - g.box.size.y * u;
        quad(g, {Vec2(left, bottom), Vec2(left, top), Vec2(right, top), Vec2(right, bottom)}, color);
    };
    if (text.outline) {
        // Eight shifted copies under the text make an outline about a pixel and a half
        // wide; on a world canvas by whole pixels, so that it stays as sharp as the text.
        float d = std::clamp(static_cast<float>(text.shownFontSize()) * ppu * 0.06f, 1.0f, 3.0f);
        // Keeps the diagonal copies as far from the glyph as the straight ones: for a distance of
        // 2, about 1.41 each way. A world text rounds that to 1, and the floor of 1 below stops a
        // diagonal from collapsing onto the glyph.
        float diag = d * 0.7071f;
        if (frame) {
            d = std::round(d);
            diag = std::max(1.0f, std::round(diag));
        }
        const Vec2 shifts[8] = {{d, 0},       {-d, 0},       {0, d},        {0, -d},
                                {diag, diag}, {-diag, diag}, {diag, -diag}, {-diag, -diag}};
        // Outlines of all glyphs come before the first fill, so no outline covers a neighbouring
        // letter.
        for (const LaidGlyph& g : glyphs) {
            Vec4 color = text.outlineColor;
            // The glyph's own alpha counts too, so a faded run fades its outline with it.
            color.a *= alpha * g.color.a;
            if (color.a <= 0.001f) continue;
            for (const Vec2& s : shifts)
                emit(static_cast<size_t>(&g - glyphs.data()), s, color);
        }
    }
    for (size_t i = 0; i < glyphs.size(); ++i) {
        Vec4 color = glyphs[i].color;
        color.a *= alpha;
        if (color.a > 0.001f) emit(i, Vec2(0.0f), color);
    }
}

void UiBuilder::AddCaret(const Text& text, const std::vector<LaidGlyph>& glyphs, const CanvasElement& element,
                         const Mapping& map, float pixels_per_unit, UiGeometry& out) {
    const RectPlacement& place = element.placement;
    const Rect& r = place.local;
    const float size = static_cast<float>(text.fontSize);
    // One layout pixel in local units, which keeps the caret's width and gap steady whatever the
    // font size.
    const float pixel = 1.0f / pixels_per_unit;
    // After the last character, else where the first one would go.
    float x = r.x + pixel;
    if (!glyphs.empty()) {
        const LaidGlyph& last = glyphs.back();
        // The right edge of the last glyph's ink, not its advance, plus a gap of one pixel.
        x = last.pen.x + (last.box.offset.x + last.box.size.x) * last.units_per_pixel + pixel;
    } else if (AnchorColumn(text.alignment) == 1) {
        x = r.center().x;
    } else if (AnchorColumn(text.alignment) == 2) {
        // Moved in by the caret's full width of two pixels, so that it ends on the box's right
        // edge.
        x = r.x + r.width - 2.0f * pixel;
    }
    // The caret is 1.2 font sizes tall. At size 20 that is 24 units, so a centred one starts 12
    // below the middle; the top and bottom rows put it against that edge of the box.
    float bottom = r.center().y - size * 0.6f;
    if (AnchorRow(text.alignment) == 0) bottom = r.y + r.height - size * 1.2f;
    if (AnchorRow(text.alignment) == 2) bottom = r.y;
    const float top = bottom + size * 1.2f;
    const float width = 2.0f * pixel;
    const auto to_out = [&](Vec2 local) { return Out(map.to_output, place.ToCanvas(local)); };
    Vec4 color = text.color;
    color.a *= element.groupAlpha;
    // An empty UiTexture means plain colour, so the texture coordinates do not matter.
    out.AddQuad(
        {}, {to_out({x, bottom}), to_out({x, top}), to_out({x + width, top}), to_out({x + width, bottom})},
        {Vec2(0.0f), Vec2(0.0f), Vec2(0.0f), Vec2(0.0f)}, color);
}

}  // namespace engine
