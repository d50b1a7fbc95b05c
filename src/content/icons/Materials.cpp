/*
 * Gives motifs their common finish by fitting a light-to-dark gradient to the height of each
 * shape's bounds.
 */
#include "content/icons/Materials.h"

namespace icons {

void Shaded(Canvas& canvas, const Shape& shape, const Vec4& base) {
    const Bounds& b = shape.bounds;
    const Vec2 top((b.min.x + b.max.x) * 0.5f, b.min.y);
    const Vec2 bottom(top.x, b.max.y);
    canvas.Fill(shape, Paint::Linear(top, bottom, Shade(base, 0.28f), Shade(base, -0.28f)));
}

void Solid(Canvas& canvas, const Shape& shape, const Vec4& base, float line) {
    // The fill goes first, as it would otherwise cover the inner part of the line.
    Shaded(canvas, shape, base);
    canvas.Stroke(shape, line, WithAlpha(kInk, 0.95f));
}

void Sheen(Canvas& canvas, const Shape& shape, float strength) {
    canvas.Fill(shape, WithAlpha(kWhite, strength));
}

}  // namespace icons
