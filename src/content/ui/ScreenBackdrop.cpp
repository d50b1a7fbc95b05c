/*
 * Paints a dusk landscape into an RGBA texture purely by calculation. PaintScreenBackdrop first
 * works out what depends on only one column or one row: the ridge heights, the keep's outline and
 * the tables inside Sky. It then builds each pixel from back to front: sky, stars, four ridges,
 * lit windows, banners, mist and vignette. Positions are mostly fractions of the picture (u
 * across, v down from the top), so the scene scales with the size. Randomness comes from Hash with
 * fixed seeds.
 */
#include "content/ui/ScreenBackdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace skin {
namespace {

using engine::Vec3;

// Splits 0xRRGGBB into channels of 0..1: 0xe0844a becomes about (0.88, 0.52, 0.29).
Vec3 Rgb(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f};
}

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A fixed pseudo-random value in 0..1 for an integer (the same picture on every run).
float Hash(uint32_t n) {
    // The arithmetic must stay unsigned: it overflows on purpose, and only unsigned overflow is
    // defined to wrap.
    n = (n << 13U) ^ n;
    n = n * (n * n * 15731U + 789221U) + 1376312589U;
    return static_cast<float>(n & 0x7fffffffU) / static_cast<float>(0x7fffffff);
}

// Smooth 1D noise in 0..1.
float Noise(float x, uint32_t seed) {
    // Blends the hashes of the two whole numbers around x. At a cell's right end the result
    // reaches b, which is the next cell's a, so the curve has no jumps.
    const float cell = std::floor(x);
    const float f = x - cell;
    // Shifted so that cells left of zero hash as positive numbers.
    constexpr int32_t kCellShift = 1 << 12;
    const auto i = static_cast<uint32_t>(static_cast<int32_t>(cell) + kCellShift);
    // The factor keeps neighbouring seeds apart. With plain i + seed, seeds 101 and 102 would give
    // the same curve moved by one cell.
    const float a = Hash(i * 7919U + seed);
    const float b = Hash((i + 1U) * 7919U + seed);
    return a + (b - a) * f * f * (3.0f - 2.0f * f);
}

struct Layer {
    float base;       // ridge height as a fraction of the picture from the top
    float amplitude;  // of the ridge, in fractions
    float frequency;  // bumps across the picture
    uint32_t seed;
    Vec3 colour;
};

// The sky, split into what depends on the row and what on the column so that a pixel
// only mixes them (the sun's glow, which needs both, comes from a table by distance).
class Sky {
  public:
    // Both sizes must be positive, since they become vector lengths and divisors; the caller
    // raises them to at least 1.
    Sky(int width, int height) : rows_(static_cast<size_t>(height)), columns_(static_cast<size_t>(width)) {
        const Vec3 top = Rgb(0x0c1030);
        const Vec3 high = Rgb(0x2a2458);
        const Vec3 mid = Rgb(0x7a3f6a);
        const Vec3 low = Rgb(0xe0844a);
        for (size_t y = 0; y < rows_.size(); ++y) {
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            Row& r = rows_[y];
            // The three bands share their end colours at 0.3 and 0.5, so no seam shows. At v = 0.4
            // the colour is halfway from high to mid; from 0.68 down it stays at low.
            if (v < 0.3f) {
                r.base = glm::mix(top, high, v / 0.3f);
            } else if (v < 0.5f) {
                r.base = glm::mix(high, mid, (v - 0.3f) / 0.2f);
            } else {
                r.base = glm::mix(mid, low, std::min((v - 0.5f) / 0.18f, 1.0f));
            }
            // Half of a squared distance to the sun at (0.68, 0.64). At() adds the column's half
            // and takes the root.
            r.sun_dy2 = (v - 0.64f) * (v - 0.64f);
            r.low_cloud = std::exp(-std::pow((v - 0.42f) / 0.035f, 2.0f));
            r.high_cloud = std::exp(-std::pow((v - 0.27f) / 0.025f, 2.0f));
        }
        for (size_t x = 0; x < columns_.size(); ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            Column& c = columns_[x];
            // The factor turns widths into units of height, so the glow is round at about 16:9 and
            // stretched at other shapes.
            const float dx = (u - 0.68f) * 1.78f;
            c.sun_dx2 = dx * dx;
            // Long thin clouds lit from below.
            c.low_cloud = Smooth(0.55f, 0.8f, Noise(u * 6.0f, 11U) * 0.6f + Noise(u * 17.0f, 23U) * 0.4f);
            c.high_cloud = Smooth(0.6f, 0.85f, Noise(u * 4.0f + 3.0f, 37U));
        }
        // A wide, soft halo plus a tight, bright core. 1024 steps of 1/512 reach a distance of 2,
        // beyond the farthest corner at about 1.37.
        for (size_t i = 0; i < glow_.size(); ++i) {
            const float d = static_cast<float>(i) * kGlowStep;
            glow_[i] = 0.55f * std::exp(-d * 5.0f) + 0.5f * std::exp(-d * 22.0f);
        }
    }

    // x and y must lie inside the size given to the constructor; they are not checked. Near the
    // sun a channel can exceed 1, so the caller clamps.
    Vec3 At(int x, int y) const {
        const Row& r = rows_[static_cast<size_t>(y)];
        const Column& k = columns_[static_cast<size_t>(x)];
        Vec3 c = r.base;
        // The low sun behind the hills.
        const float d = std::sqrt(k.sun_dx2 + r.sun_dy2);
        c += kSunGlow * glow_[std::min(static_cast<size_t>(d / kGlowStep), glow_.size() - 1)];
        // The row and column masks are multiplied, so a cloud shows only where both are above
        // zero.
        c = glm::mix(c, Rgb(0xf0a080), k.low_cloud * r.low_cloud * 0.35f);
        c = glm::mix(c, Rgb(0xb07090), k.high_cloud * r.high_cloud * 0.3f);
        return c;
    }

    static constexpr Vec3 kSunGlow{1.0f, 0.69f, 0.376f};

  private:
    struct Row {
        Vec3 base{0.0f};
        float sun_dy2 = 0.0f, low_cloud = 0.0f, high_cloud = 0.0f;
    };
    struct Column {
        float sun_dx2 = 0.0f, low_cloud = 0.0f, high_cloud = 0.0f;
    };
    static constexpr float kGlowStep = 1.0f / 512.0f;
    std::vector<Row> rows_;
    std::vector<Column> columns_;
    std::array<float, 1024> glow_{};
};

// The keep's outline on a ridge at the left: the top of its silhouette in a column, in
// fractions of the picture from the top (1 where it has none).
float KeepTop(float u) {
    // For a pointed tower, top is the height at the roof's edges and the tip rises above it.
    // Smaller values are higher in the picture.
    struct Tower {
        float centre, half_width, top;
        bool roof;  // pointed; else battlements
    };
    constexpr std::array<Tower, 6> kTowers = {{{0.085f, 0.030f, 0.600f, false},
                                               {0.072f, 0.0075f, 0.540f, true},
                                               {0.108f, 0.0095f, 0.505f, true},
                                               {0.132f, 0.020f, 0.575f, false},
                                               {0.145f, 0.0065f, 0.545f, true},
                                               {0.160f, 0.032f, 0.625f, false}}};
    float top = 1.0f;
    for (const Tower& t : kTowers) {
        const float from_centre = std::abs(u - t.centre);
        if (from_centre > t.half_width) continue;
        float y = t.top;
        if (t.roof) {
            // At the centre of the tower at 0.108 the roof rises 0.0095 * 5 = 0.0475, putting its
            // tip at 0.4575.
            y -= (t.half_width - from_centre) * 5.0f;
        } else if (std::fmod((u - t.centre + t.half_width) / 0.0045f, 2.0f) > 1.0f) {
            y += 0.007f;
        }
        top = std::min(top, y);
    }
    return top;
}

}  // namespace

engine::Texture PaintScreenBackdrop(int width, int height) {
    engine::Texture texture;
    texture.name = "UI/Skin/Screen";
    texture.width = std::max(width, 1);
    texture.height = std::max(height, 1);
    texture.rgba.resize(static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4U);
    const float w = static_cast<float>(texture.width);
    const float h = static_cast<float>(texture.height);

    // Ordered from far to near: the pixel loop paints them in this order and later ones cover
    // earlier ones.
    const std::array<Layer, 4> layers = {{{0.62f, 0.09f, 3.0f, 101U, Rgb(0x5e3e70)},
                                          {0.70f, 0.10f, 4.0f, 202U, Rgb(0x36244c)},
                                          {0.78f, 0.08f, 3.0f, 303U, Rgb(0x1c142c)},
                                          {0.90f, 0.08f, 2.2f, 404U, Rgb(0x0a0810)}}};
    constexpr size_t kKeepLayer = 2;
    // Ridge heights per column, in pixels from the top.
    std::vector<std::array<float, 4>> ridges(static_cast<size_t>(texture.width));
    for (int x = 0; x < texture.width; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / w;
        for (size_t l = 0; l < layers.size(); ++l) {
            const Layer& layer = layers[l];
            // The weights add up to 1, so n stays in 0..1 and the ridge stays between base -
            // amplitude and base.
            const float n = Noise(u * layer.frequency, layer.seed) * 0.7f +
                            Noise(u * layer.frequency * 3.1f, layer.seed + 1U) * 0.3f;
            float top = layer.base - layer.amplitude * n;
            if (l == kKeepLayer) {
                // The keep stands on a knoll of its own.
                top -= 0.15f * std::exp(-std::pow((u - 0.115f) / 0.11f, 2.0f));
                // Merging the keep into the ridge height lets the pixel loop shade both as one
                // silhouette.
                top = std::min(top, KeepTop(u));
            }
            ridges[static_cast<size_t>(x)][l] = top * h;
        }
    }
    const Sky sky(texture.width, texture.height);
    std::vector<float> keep_top(static_cast<size_t>(texture.width));
    std::vector<float> sun_side(static_cast<size_t>(texture.width));
    for (int x = 0; x < texture.width; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / w;
        // Kept apart from the ridges because the windows need the walls alone, without the hill.
        keep_top[static_cast<size_t>(x)] = KeepTop(u);
        sun_side[static_cast<size_t>(x)] = std::exp(-std::abs(u - 0.68f) * 3.0f);
    }
    // These repeat the centres of the pointed towers in KeepTop, so that sampling there yields the
    // roof tips. Change both together.
    constexpr std::array<float, 3> kPoles = {0.072f, 0.108f, 0.145f};
    std::array<float, 3> pole_tips{};
    for (size_t i = 0; i < kPoles.size(); ++i)
        pole_tips[i] = KeepTop(kPoles[i]) * h;
    const Vec3 sun_glow = Sky::kSunGlow;
    const Vec3 window = Rgb(0xffc860);
    for (int y = 0; y < texture.height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / h;
        for (int x = 0; x < texture.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / w;
            Vec3 c = sky.At(x, y);
            // Stars fade in towards the top.
            if (v < 0.45f) {
                const auto cell = static_cast<uint32_t>(y * texture.width + x);
                const float s = Hash(cell * 2654435761U + 17U);
                // About one pixel in 400 becomes a star, at most 0.75 bright at the top edge.
                if (s > 0.9975f) c += Vec3((s - 0.9975f) * 300.0f * (1.0f - v / 0.45f));
            }
            const auto& ridge = ridges[static_cast<size_t>(x)];
            for (size_t l = 0; l < layers.size(); ++l) {
                // Softens the edge over one pixel: with a ridge at 100.3, row 100 is covered by
                // 0.2 and row 101 fully.
                const float cover = std::clamp(static_cast<float>(y) + 0.5f - ridge[l], 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                // Nearer the ridge top the haze of the sun lightens the hill.
                const float depth = (static_cast<float>(y) - ridge[l]) / h;
                Vec3 hill = glm::mix(layers[l].colour * 1.25f, layers[l].colour, Smooth(0.0f, 0.08f, depth));
                if (depth < 0.06f) {
                    const float rim = sun_side[static_cast<size_t>(x)] * std::exp(-depth * 90.0f);
                    hill += sun_glow * rim * (0.35f - 0.07f * static_cast<float>(l));
                }
                c = glm::mix(c, hill, cover);
            }
            // A few lit windows of the keep.
            if (u < 0.2f && v > 0.5f && v < 0.66f && keep_top[static_cast<size_t>(x)] < v - 0.012f) {
                // Windows sit in a grid of cells. The hash takes only the cell's numbers, so all
                // pixels of a window agree on whether it is lit.
                const auto col = static_cast<uint32_t>(u * 240.0f);
                const auto row = static_cast<uint32_t>(v * 90.0f);
                const float wx = u * 240.0f - static_cast<float>(col);
                const float wy = v * 90.0f - static_cast<float>(row);
                if (wx > 0.35f && wx < 0.65f && wy > 0.25f && wy < 0.8f &&
                    Hash(col * 131U + row * 7U) > 0.78f)
                    c = glm::mix(c, window, 0.85f);
            }
            // Banners on the keep's pointed towers.
            for (size_t i = 0; u < 0.2f && i < kPoles.size(); ++i) {
                const float tip = pole_tips[i];
                const float px = (u - kPoles[i]) * w;
                const float py = static_cast<float>(y) - (tip - 0.04f * h);
                if (px > -0.8f && px < 0.8f && py > 0.0f && py < 0.04f * h) c = layers[kKeepLayer].colour;
                // The banner narrows from 0.014 of the height at the pole to nothing at its far
                // end; the sine makes its lower edge wave.
                const float flag = 0.014f * h * (1.0f - px / (0.028f * w));
                if (px > 0.8f && px < 0.028f * w && py > 0.0f && py < flag + 0.8f * std::sin(px * 0.5f))
                    c = glm::mix(Rgb(0xc02828), Rgb(0x5a0c10), py / (0.016f * h));
            }
            // A mist over the lower ground and a vignette.
            c = glm::mix(c, Rgb(0x2a2040), 0.25f * Smooth(0.82f, 1.0f, v));
            // The centre stays untouched up to a distance of 0.35; a bottom corner, at about 0.83,
            // loses some 58% of its light.
            const float du = (u - 0.5f) * 1.3f;
            const float dv = v - 0.48f;
            c *= 1.0f - 0.65f * Smooth(0.35f, 0.95f, std::sqrt(du * du + dv * dv));
            uint8_t* pixel = &texture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(texture.width) +
                                            static_cast<size_t>(x)) *
                                           4U];
            // Clamping must come before the conversion, because glow and stars can push a channel
            // past 1, which would not fit a byte.
            for (int k = 0; k < 3; ++k)
                pixel[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
            pixel[3] = 255;
        }
    }
    return texture;
}

}  // namespace skin
