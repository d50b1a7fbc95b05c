/*
 * Holds the GLSL bodies of the renderer's programs and hands them out by id. ShaderBody pairs a
 * vertex with a fragment stage, and ComposeShader puts the dialect's header in front of either
 * one. The bodies therefore carry no version line of their own and must stay within what both
 * dialects accept. Within a pair the `v_` names have to match, and the attribute locations and
 * uniform names are what the drawing code binds to, so renaming one here means changing both
 * sides.
 */
#include "engine/platform/gl/ShaderSource.h"

namespace engine {

namespace {

// Shared by the full-screen passes: one triangle that covers the viewport.
constexpr std::string_view kFullScreenVertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The world position is worked out once and projected twice, for the camera and for the light.
// Normals have their own 3×3 matrix because under uneven scaling u_model would tilt them off the
// surface.
constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_proj;
uniform mat4 u_light_view_proj;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec4 v_light_pos;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_normal = u_normal_matrix * a_normal;
    v_color = a_color;
    v_uv = a_uv;
    v_light_pos = u_light_view_proj * world;
    gl_Position = u_view_proj * world;
}
)";

// Lit brings the light's clip position from -1..1 to 0..1 and treats points beside or beyond the
// map as lit. The depth bias grows from 0.0015 on a surface facing the light to 0.0055 on one
// edge-on to it, where a texel spans more depth and would shadow itself. Emission is added after
// lighting, so shadows never dim it. Grade first squeezes highlights: a channel at 1.0 gives over
// = 1 and becomes 0.8 + 0.2 * 0.5 = 0.9, and however bright the input, this step stays below 1.
constexpr std::string_view kMeshFragment = R"(
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec4 v_light_pos;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadow_map;
uniform vec3 u_to_light;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform float u_shadow_strength;
uniform float u_unlit;
uniform float u_grade;
layout(location = 0) out vec4 o_color;

// The colour grading of the post-processing effect, applied as surfaces are drawn
// (a software renderer pays dearly for one more full-screen pass). Keep it in step
// with GradeColor in Renderer.cpp, which grades the background the same way.
vec3 Grade(vec3 c) {
    vec3 over = max(c - 0.8, 0.0) * 5.0;
    c = min(c, vec3(0.8)) + 0.2 * over / (1.0 + over);
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, 1.12);
    c = (c - 0.5) * 1.06 + 0.5;
    c *= mix(vec3(0.95, 0.98, 1.05), vec3(1.04, 1.0, 0.95), clamp(luma, 0.0, 1.0));
    return clamp(c, 0.0, 1.0);
}

float Lit(vec3 n) {
    if (u_shadow_strength <= 0.0) return 1.0;
    vec3 p = v_light_pos.xyz / v_light_pos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, u_to_light), 0.0, 1.0);
    float z = p.z - (0.0015 + 0.004 * slope);
    // One filtered comparison: the sampler blends the four nearest texels' results.
    float lit = texture(u_shadow_map, vec3(p.xy, z));
    return 1.0 - u_shadow_strength * (1.0 - lit);
}

void main() {
    vec4 base = u_color * v_color * texture(u_texture, v_uv);
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, u_to_light), 0.0);
    // Sky from above, a little bounce from below.
    vec3 ambient = u_ambient * (0.8 + 0.2 * n.y);
    vec3 lit = base.rgb * (ambient + u_light_color * diffuse * Lit(n));
    vec3 rgb = mix(lit, base.rgb, u_unlit) + u_emission;
    o_color = vec4(u_grade > 0.5 ? Grade(rgb) : rgb, base.a);
}
)";

// Only the position matters for depth. It sits at location 0 as in kMeshVertex, so a mesh's vertex
// layout can serve both programs.
constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_light_mvp;
void main() {
    gl_Position = u_light_mvp * vec4(a_position, 1.0);
}
)";

// Empty on purpose: depth is written without the shader's help, and there is no colour to output.
constexpr std::string_view kShadowFragment = R"(
void main() {
}
)";

// The corner offset is added after the view transform, so the quad faces the camera whatever way
// it turns. With corners at ±1, half the size each way makes a quad a_size across. The v
// coordinate is flipped: corner (1, 1) reads uv (1, 0).
constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec3 a_center;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in float a_size;
layout(location = 3) in vec4 a_color;
uniform mat4 u_view;
uniform mat4 u_proj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 view = u_view * vec4(a_center, 1.0);
    view.xy += a_corner * (a_size * 0.5);
    v_uv = vec2(a_corner.x * 0.5 + 0.5, 0.5 - a_corner.y * 0.5);
    v_color = a_color;
    gl_Position = u_proj * view;
}
)";

// Without a texture the shape is a round spot: 1 at the centre, 0.75 squared = 0.5625 halfway out,
// and 0 from the inscribed circle outward. The colour is already multiplied by its coverage and
// alpha goes out as 0, so the particle adds light and hides nothing behind it when blended as
// premultiplied colour.
constexpr std::string_view kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_textured;
layout(location = 0) out vec4 o_color;
void main() {
    vec2 d = v_uv * 2.0 - 1.0;
    float spot = clamp(1.0 - dot(d, d), 0.0, 1.0);
    spot *= spot;
    vec4 tex = texture(u_texture, v_uv);
    float shape = mix(spot, tex.a, u_textured);
    vec3 rgb = mix(vec3(1.0), tex.rgb, u_textured) * v_color.rgb;
    o_color = vec4(rgb * (v_color.a * shape), 0.0);
}
)";

// Screen and world canvases can share this program, since only u_matrix tells them apart.
constexpr std::string_view kUiVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// The texel multiplies the vertex colour, so a plain coloured quad needs a white texel, and a
// glyph must read as white with its coverage in alpha.
constexpr std::string_view kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// Reads the quarter-size copy of the scene; four taps between texels soften it further.
constexpr std::string_view kBrightFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_texel;
uniform float u_threshold;
layout(location = 0) out vec4 o_color;
void main() {
    vec3 c = texture(u_source, v_uv + u_texel * vec2(-1.0, -1.0)).rgb;
    c += texture(u_source, v_uv + u_texel * vec2(1.0, -1.0)).rgb;
    c += texture(u_source, v_uv + u_texel * vec2(-1.0, 1.0)).rgb;
    c += texture(u_source, v_uv + u_texel * vec2(1.0, 1.0)).rgb;
    c *= 0.25;
    float peak = max(c.r, max(c.g, c.b));
    float knee = clamp((peak - u_threshold) / (1.0 - u_threshold + 0.0001), 0.0, 1.0);
    o_color = vec4(c * knee * knee, 1.0);
}
)";

// Blurs along u_step only, so a round blur takes two runs, one across and one down. Each offset
// falls between two texels and relies on linear filtering to weigh them: 1.3846 takes about 62% of
// the first texel and 38% of the second. The weights add up to 1 (0.227 + 2 * 0.316 + 2 * 0.070),
// which keeps the brightness unchanged; change them together.
constexpr std::string_view kBlurFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_step;
layout(location = 0) out vec4 o_color;
void main() {
    // Nine taps of a Gaussian read as five, between texel pairs.
    vec3 c = texture(u_source, v_uv).rgb * 0.2270270;
    c += texture(u_source, v_uv + u_step * 1.3846154).rgb * 0.3162162;
    c += texture(u_source, v_uv - u_step * 1.3846154).rgb * 0.3162162;
    c += texture(u_source, v_uv + u_step * 3.2307692).rgb * 0.0702703;
    c += texture(u_source, v_uv - u_step * 3.2307692).rgb * 0.0702703;
    o_color = vec4(c, 1.0);
}
)";

// At a corner dot(d, d) is 0.5, so alpha is 1 - u_vignette; at the middle of an edge half of that
// darkening applies, and at the centre none. A u_vignette of 0.3 keeps 70% of the picture in the
// corners.
constexpr std::string_view kBloomAddFragment = R"(
in vec2 v_uv;
uniform sampler2D u_bloom;
uniform float u_bloom_strength;
uniform float u_vignette;
layout(location = 0) out vec4 o_color;
void main() {
    // Added to the picture; the alpha darkens it toward the corners (blend: one, source alpha).
    vec2 d = v_uv - 0.5;
    o_color = vec4(texture(u_bloom, v_uv).rgb * u_bloom_strength, 1.0 - u_vignette * dot(d, d) * 2.0);
}
)";

// Alpha is forced to 1 so that whatever the scene left in its alpha channel does not reach the
// window.
constexpr std::string_view kBlitFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
layout(location = 0) out vec4 o_color;
void main() {
    o_color = vec4(texture(u_source, v_uv).rgb, 1.0);
}
)";

}  // namespace

// The returned views point at string literals, so they stay valid for the whole run.
ShaderText ShaderBody(ShaderId id) {
    switch (id) {
        case ShaderId::Mesh:
            return {"mesh", kMeshVertex, kMeshFragment};
        case ShaderId::Shadow:
            return {"shadow", kShadowVertex, kShadowFragment};
        case ShaderId::Particle:
            return {"particle", kParticleVertex, kParticleFragment};
        case ShaderId::Ui:
            return {"ui", kUiVertex, kUiFragment};
        case ShaderId::Bright:
            return {"bright", kFullScreenVertex, kBrightFragment};
        case ShaderId::Blur:
            return {"blur", kFullScreenVertex, kBlurFragment};
        case ShaderId::BloomAdd:
            return {"bloom_add", kFullScreenVertex, kBloomAddFragment};
        case ShaderId::Blit:
        case ShaderId::Count:
            // Count is no program; it shares Blit's way out so that each path returns a complete
            // pair.
            break;
    }
    return {"blit", kFullScreenVertex, kBlitFragment};
}

// GLSL wants the version line before any other code, so the header comes first. ES gives fragment
// shaders no default precision for floats or shadow samplers, hence the extra lines there.
std::string ComposeShader(GlslDialect dialect, std::string_view body) {
    std::string out = dialect == GlslDialect::Es300 ? "#version 300 es\n"
                                                      "precision highp float;\n"
                                                      "precision highp int;\n"
                                                      "precision highp sampler2D;\n"
                                                      "precision highp sampler2DShadow;\n"
                                                    : "#version 330 core\n";
    out += body;
    return out;
}

}  // namespace engine
