/*
 * Paints icon grounds as concentric fills, largest first, so each smaller shape leaves a strip of
 * the one beneath it showing as a rim. The order of the calls is therefore the layering, and
 * motifs must be drawn afterwards.
 */
#include "content/icons/Backdrops.h"

namespace icons {

void TileBackdrop(Canvas& c, const Vec4& colour, const Vec4& rim) {
    const Shape tile = RoundedRect({32.0f, 32.0f}, {31.0f, 31.0f}, 9.0f);
    c.Fill(tile, rim);
    const Shape face = RoundedRect({32.0f, 32.0f}, {28.0f, 28.0f}, 7.0f);
    // The gradient's centre lies up and left of the middle, so the face looks lit from there; the
    // stop puts the unshaded colour at 0.4.
    c.Fill(
        face,
        Paint::Radial({22.0f, 18.0f}, 50.0f, Shade(colour, 0.35f), Shade(colour, -0.55f)).Stop(0.4f, colour));
    c.Stroke(RoundedRect({32.0f, 32.0f}, {27.0f, 27.0f}, 6.5f), 1.2f,
             Paint::Linear({32.0f, 4.0f}, {32.0f, 60.0f}, WithAlpha(kWhite, 0.45f), WithAlpha(kInk, 0.4f)));
}

void BadgeBackdrop(Canvas& c, const Vec4& colour, const Vec4& rim) {
    c.Fill(Circle({32.0f, 32.0f}, 31.5f), kInk);
    c.Fill(Circle({32.0f, 32.0f}, 30.0f),
           Paint::Linear({32.0f, 2.0f}, {32.0f, 62.0f}, Shade(rim, 0.45f), Shade(rim, -0.4f)));
    // Radii 30, 25.5 and 24.5 leave 4.5 units of metal and a 1-unit ink line.
    c.Fill(Circle({32.0f, 32.0f}, 25.5f), kInk);
    c.Fill(
        Circle({32.0f, 32.0f}, 24.5f),
        Paint::Radial({26.0f, 22.0f}, 34.0f, Shade(colour, 0.35f), Shade(colour, -0.5f)).Stop(0.45f, colour));
}

void SlotBackdrop(Canvas& c, const Vec4& colour) {
    c.Fill(RoundedRect({32.0f, 32.0f}, {31.0f, 31.0f}, 6.0f),
           Paint::Linear({32.0f, 0.0f}, {32.0f, 64.0f}, Hex(0xe8c66a), Hex(0x8a6222)));
    c.Fill(RoundedRect({32.0f, 32.0f}, {28.5f, 28.5f}, 4.5f),
           Paint::Radial({32.0f, 26.0f}, 40.0f, Shade(colour, 0.15f), Shade(colour, -0.6f)));
    c.Stroke(RoundedRect({32.0f, 32.0f}, {28.5f, 28.5f}, 4.5f), 1.0f, WithAlpha(kInk, 0.7f));
}

}  // namespace icons
