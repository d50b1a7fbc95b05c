/*
 * Draws the emblem for a numeric tier in layers, from the rays at the back to the crown or sparkle
 * at the top. Half the tier picks the metal and its remainder picks the lower or upper step, while
 * thresholds on the tier add ornaments and shift sizes to make room for them. The badge outline is
 * defined once in local units and reused for its body, inner field and edge line.
 */
#include <algorithm>
#include <array>

#include "content/icons/IconSets.h"
#include "content/icons/Motifs.h"
#include "content/icons/Placing.h"

namespace icons {
namespace {

struct Metal {
    // Used, lightened or darkened, for the badge, chevrons, wings and laurel.
    Vec4 base;
    // The accent: the stone, the upper tier's ribbon, the crown's second colour and the glow
    // behind high tiers.
    Vec4 gem;
};

// Two tiers to a metal, from the lowest: bronze, silver, gold, platinum, diamond, champion.
constexpr std::array<Metal, 6> kMetals = {{
    {Hex(0xc07a3a), Hex(0x8a3a1a)},
    {Hex(0xc8d0dc), Hex(0x4a6a9a)},
    {Hex(0xf2c23a), Hex(0xd02a2a)},
    {Hex(0x9ee0d8), Hex(0x2a9a8a)},
    {Hex(0xa8d8ff), Hex(0x40a0ff)},
    {Hex(0xffd85a), Hex(0xb040ff)},
}};

Shape EmblemShape() {
    std::vector<Vec2> outline = {{-0.7f, -0.8f}, {0.0f, -0.95f}, {0.7f, -0.8f}};
    Append(outline, CurvePoints({0.7f, -0.8f}, {0.75f, 0.4f}, {0.0f, 0.95f}, 10));
    // This curve ends on the very first point, so the closing edge has no length; Polygon copes
    // with such edges.
    Append(outline, CurvePoints({0.0f, 0.95f}, {-0.75f, 0.4f}, {-0.7f, -0.8f}, 10));
    return Polygon(outline);
}

}  // namespace

Canvas DrawRankEmblem(int tier) {
    Canvas c(kLargeIconPixels, kLargeIconPixels);
    tier = std::clamp(tier, 0, kRankEmblemCount - 1);
    // Tier 7 gives index 3, platinum, and is its upper step. The table has six entries, so
    // kRankEmblemCount must not exceed 12.
    const Metal& metal = kMetals[static_cast<size_t>(tier / 2)];
    const bool upper = tier % 2 == 1;
    const Vec2 mid{32.0f, 33.0f};

    if (tier >= 8) {  // diamond and champion: rays behind
        const int rays = tier >= 10 ? 16 : 12;
        c.Glow(Circle(mid, 16.0f), 14.0f, WithAlpha(metal.gem, 0.35f));
        c.Fill(Star(mid, rays, 31.0f, 18.0f),
               Paint::Radial(mid, 31.0f, WithAlpha(kWhite, 0.8f), WithAlpha(metal.base, 0.0f)));
    }
    if (tier >= 6) {  // platinum and up: wings
        for (bool right : {false, true})
            Put(
                c, {right ? 47.0f : 17.0f, 33.0f}, tier >= 10 ? 15.0f : 13.0f, 0.0f,
                [&metal](Canvas& k) { Wing(k, Shade(metal.base, 0.25f)); }, !right);
    }
    if (tier >= 4) Put(c, mid, 27.0f, 0.0f, [&metal](Canvas& k) { Laurel(k, Shade(metal.base, -0.1f)); });

    // The badge shrinks from tier 4 on, so that the laurel shows around it.
    Put(c, mid, tier >= 4 ? 20.0f : 24.0f, 0.0f, [&](Canvas& k) {
        Solid(k, EmblemShape(), metal.base, 0.07f);
        // The same outline at 0.8 size leaves a rim of the base metal around the darker field.
        Canvas::Frame inner(k, {0.0f, -0.02f}, 0.8f);
        k.Fill(EmblemShape(), Paint::Linear({0.0f, -1.0f}, {0.0f, 1.0f}, Shade(metal.base, -0.35f),
                                            Shade(metal.base, -0.6f)));
        k.Stroke(EmblemShape(), 0.05f, WithAlpha(Shade(metal.base, 0.5f), 0.8f));
    });
    if (upper) {  // the upper tier of a metal carries a ribbon
        const Shape ribbon = Polygon(
            {{10.0f, 50.0f}, {54.0f, 50.0f}, {50.0f, 55.0f}, {54.0f, 60.0f}, {10.0f, 60.0f}, {14.0f, 55.0f}});
        Solid(c, ribbon, metal.gem, 0.9f);
        c.Fill(Rect({14.0f, 51.5f}, {50.0f, 53.0f}), WithAlpha(kWhite, 0.3f));
    }
    // Chevrons: one for the lower tier of a metal, two for the upper.
    const int chevrons = upper ? 2 : 1;
    for (int i = 0; i < chevrons; ++i) {
        // The pair is centred on the place of the single chevron: tier 4 has one at y = 40, tier 5
        // has two at 37 and 43.
        const float y = (tier >= 4 ? 40.0f : 42.0f) + 6.0f * static_cast<float>(i) - (upper ? 3.0f : 0.0f);
        const float w = tier >= 4 ? 10.0f : 12.0f;
        const Shape chevron = Polygon({{32.0f - w, y - 3.0f},
                                       {32.0f, y + 3.0f},
                                       {32.0f + w, y - 3.0f},
                                       {32.0f + w, y + 0.5f},
                                       {32.0f, y + 6.5f},
                                       {32.0f - w, y + 0.5f}});
        Solid(c, chevron, Shade(metal.base, 0.2f), 0.9f);
    }
    Put(c, {32.0f, tier >= 4 ? 27.0f : 26.0f}, tier >= 8 ? 10.0f : 8.5f, 0.0f,
        [&metal](Canvas& k) { Gem(k, metal.gem); });
    // Tier 11 gets a larger crown than 10, with 5 instead of 3 as its last argument. Tiers 2 to 9
    // get a sparkle, and 0 and 1 neither.
    if (tier >= 10) {
        Put(c, {32.0f, 9.0f}, tier == 11 ? 13.0f : 11.0f, 0.0f,
            [&](Canvas& k) { Crown(k, kGold, metal.gem, tier == 11 ? 5 : 3); });
    } else if (tier >= 2) {
        Put(c, {32.0f, 11.0f}, 5.0f, 0.0f, [&metal](Canvas& k) { Sparkle(k, Shade(metal.base, 0.4f)); });
    }
    return c;
}

}  // namespace icons
