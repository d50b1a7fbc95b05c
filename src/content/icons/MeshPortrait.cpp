/*
 * Renders a game object's meshes into a canvas on the CPU. Gather flattens the hierarchy into
 * view-space triangles, whose bounds, with those of the optional face part, set the scale and
 * framing. The triangles then fill a depth and a colour buffer at kSamples times the canvas size.
 * An ink pass reads both buffers and writes to a copy, and a last pass averages the samples and
 * blends them over what the canvas already holds. Each pass relies on the one before.
 */
#include "content/icons/MeshPortrait.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/MeshRenderer.h"

namespace icons {
namespace {

using engine::Vec3;

// A value of 2 gives four samples per pixel. It is also the ink line's radius in samples, so the
// line reaches one canvas pixel at any setting.
constexpr int kSamples = 2;  // per pixel side

struct Corner {
    Vec3 view;  // x right, y up, z away from the eye
    Vec3 normal;
    Vec4 colour;
};

struct Triangle {
    Corner c[3];
    bool glows;
};

// Every triangle of the figure in view space.
std::vector<Triangle> Gather(const engine::GameObject& root, const glm::mat3& to_view) {
    std::vector<Triangle> out;
    for (const engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->mesh || !r->enabled()) continue;
        const engine::Mat4 world = r->gameObject().transform().LocalToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to their surface when the scale
        // differs between axes.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(world)));
        const Vec4 tint = r->material ? r->material->color : Vec4(1.0f);
        const bool glows = r->material && (r->material->unlit || glm::length(r->material->emission) > 0.0f);
        const auto& v = r->mesh->vertices;
        const auto& idx = r->mesh->indices;
        // Written as i + 2 < size so that an empty list or an incomplete last triple is skipped
        // without unsigned underflow.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            Triangle t{};
            t.glows = glows;
            bool valid = true;
            for (int k = 0; k < 3; ++k) {
                const uint32_t n = idx[i + static_cast<size_t>(k)];
                // One index beyond the vertices drops the whole triangle.
                if (n >= v.size()) {
                    valid = false;
                    break;
                }
                const Vec3 p = Vec3(world * Vec4(v[n].position, 1.0f));
                t.c[k] = {to_view * p, glm::normalize(to_view * (normals * v[n].normal)), v[n].color * tint};
            }
            if (valid) out.push_back(t);
        }
    }
    return out;
}

// Twice the signed area of a, b, p; the sign tells on which side of the line p lies. With a (0,
// 0), b (2, 0) and p (0, 1) it is 2.
float Edge(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

// Both early returns come before the first Blend, so a false result leaves the canvas as it was.
bool DrawMeshPortrait(Canvas& canvas, const engine::GameObject& root, const PortraitView& view) {
    // Looking at the figure's front means looking along -Z; yaw and pitch turn the eye round it.
    const glm::mat3 yaw =
        glm::mat3(glm::rotate(engine::Mat4(1.0f), glm::radians(180.0f + view.yaw_deg), Vec3(0, 1, 0)));
    const glm::mat3 pitch =
        glm::mat3(glm::rotate(engine::Mat4(1.0f), glm::radians(view.pitch_deg), Vec3(1, 0, 0)));
    // The transpose of a rotation is its inverse, so the world turns against the eye's yaw before
    // the pitch is applied.
    const glm::mat3 to_view = pitch * glm::transpose(yaw);
    std::vector<Triangle> triangles = Gather(root, to_view);
    if (triangles.empty()) return false;

    // An empty list would leave lo above hi, which is why an empty face falls back to the whole
    // figure.
    auto bounds = [&](const std::vector<Triangle>& of, Vec3& lo, Vec3& hi) {
        lo = Vec3(std::numeric_limits<float>::max());
        hi = Vec3(std::numeric_limits<float>::lowest());
        for (const Triangle& t : of)
            for (const Corner& c : t.c) {
                lo = glm::min(lo, c.view);
                hi = glm::max(hi, c.view);
            }
    };
    Vec3 lo, hi, face_lo, face_hi;
    bounds(triangles, lo, hi);
    if (view.face) {
        const std::vector<Triangle> face = Gather(*view.face, to_view);
        bounds(face.empty() ? triangles : face, face_lo, face_hi);
    } else {
        face_lo = lo;
        face_hi = hi;
    }
    const float height = hi.y - lo.y;
    // Negated so that a NaN height is turned away along with a flat figure.
    if (!(height > 0.0f)) return false;
    const float shown = height * view.share;
    // With height 2 and share 0.55, 1.1 units are shown and the margin above the face is 0.066.
    const float top = face_hi.y + 0.06f * shown;
    const int w = canvas.width() * kSamples;
    const int h = canvas.height() * kSamples;
    // The height alone sets the scale for both axes, so the canvas width crops the figure and
    // never stretches it.
    const float scale = static_cast<float>(h) / shown;
    const float middle_x = (face_lo.x + face_hi.x) * 0.5f;
    auto to_pixels = [&](const Vec3& p) {
        return Vec2(static_cast<float>(w) * 0.5f + (p.x - middle_x) * scale, (top - p.y) * scale);
    };

    std::vector<float> depth(static_cast<size_t>(w) * static_cast<size_t>(h),
                             std::numeric_limits<float>::max());
    // Zero alpha marks a sample that no triangle covers; the later passes depend on it.
    std::vector<Vec4> colour(depth.size(), Vec4(0.0f));
    const Vec3 key = glm::normalize(Vec3(-0.5f, 0.7f, -0.6f));  // towards the light, in view space
    const Vec3 fill = glm::normalize(Vec3(0.7f, 0.1f, -0.4f));
    for (const Triangle& t : triangles) {
        const Vec2 p0 = to_pixels(t.c[0].view), p1 = to_pixels(t.c[1].view), p2 = to_pixels(t.c[2].view);
        const float area = Edge(p0, p1, p2);
        // Skips triangles seen edge-on, whose area is about to be a divisor.
        if (std::abs(area) < 1e-6f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Dividing by the signed area makes the weights positive inside for either
                // winding, so back faces are drawn too.
                const float b0 = Edge(p1, p2, p) / area, b1 = Edge(p2, p0, p) / area,
                            b2 = Edge(p0, p1, p) / area;
                if (b0 < 0.0f || b1 < 0.0f || b2 < 0.0f) continue;
                const float z = b0 * t.c[0].view.z + b1 * t.c[1].view.z + b2 * t.c[2].view.z;
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                if (z >= depth[at]) continue;
                // Stored before the glow branch so that glowing parts also hide what lies behind
                // them.
                depth[at] = z;
                const Vec4 base = b0 * t.c[0].colour + b1 * t.c[1].colour + b2 * t.c[2].colour;
                if (t.glows) {
                    colour[at] = Vec4(glm::min(Vec3(base) * 1.2f + 0.15f, Vec3(1.0f)), 1.0f);
                    continue;
                }
                Vec3 n = glm::normalize(b0 * t.c[0].normal + b1 * t.c[1].normal + b2 * t.c[2].normal);
                if (n.z > 0.0f) n = -n;  // a face seen from behind is lit as its front
                const float lit = 0.42f + 0.62f * std::max(glm::dot(n, key), 0.0f) +
                                  0.18f * std::max(glm::dot(n, fill), 0.0f);
                // Zero where the surface faces the eye, up to 0.25 where it is seen side-on.
                const float rim = std::pow(1.0f - std::abs(n.z), 3.0f) * 0.25f;
                colour[at] = Vec4(glm::min(Vec3(base) * lit + rim, Vec3(1.0f)), 1.0f);
            }
        }
    }

    // An ink line round the figure and where near parts cross far ones, as the drawn icons have.
    const float step = 0.05f * shown;
    auto covered = [&](int x, int y) {
        // Outside the picture counts as uncovered. The depth comparison below runs only when both
        // samples are covered, so it stays within the buffer.
        return x >= 0 && y >= 0 && x < w && y < h && colour[static_cast<size_t>(y) * w + x].a > 0.0f;
    };
    // Ink goes to a copy, because ink written to colour would count as covered and make the line
    // spread.
    std::vector<Vec4> inked = colour;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            bool edge = false;
            for (int dy = -kSamples; dy <= kSamples && !edge; ++dy) {
                for (int dx = -kSamples; dx <= kSamples && !edge; ++dx) {
                    if (dx * dx + dy * dy > kSamples * kSamples) continue;
                    const bool here = colour[at].a > 0.0f;
                    const bool there = covered(x + dx, y + dy);
                    // The figure's edge, or a near part in front of a far one.
                    edge = here != there ||
                           (here && depth[static_cast<size_t>(y + dy) * w + (x + dx)] - depth[at] > step);
                }
            }
            if (edge) inked[at] = Vec4(0.106f, 0.078f, 0.125f, 1.0f);
        }
    }

    // Down to the canvas: each pixel is the mean of its samples.
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            Vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec4& s = inked[static_cast<size_t>(y * kSamples + sy) * w + (x * kSamples + sx)];
                    // Weighting by alpha keeps empty samples from darkening the edge: one red
                    // sample in four gives red at alpha 0.25.
                    sum += Vec4(Vec3(s) * s.a, s.a);
                }
            sum /= static_cast<float>(kSamples * kSamples);
            if (sum.a > 0.0f) canvas.Blend(x, y, Vec4(Vec3(sum) / sum.a, sum.a));
        }
    }
    return true;
}

}  // namespace icons
