#pragma once

#include <string>
#include <string_view>

namespace engine {

// The two GLSL dialects the renderer's programs are written for: desktop OpenGL 3.3
// core and OpenGL ES 3.0. A program's text is written once in the subset both
// accept; only the first lines differ.
enum class GlslDialect { Desktop330, Es300 };

enum class ShaderId {
    Mesh,       // lit meshes with the shadow map
    Shadow,     // depth of shadow casters from the light
    Particle,   // additive billboards
    Ui,         // canvas quads and glyphs
    Bright,     // bloom: the bright parts, at a lower resolution
    Blur,       // bloom: one direction of a Gaussian blur
    Composite,  // scene plus bloom, colour graded, scaled to the window
    Blit,       // scene scaled to the window with no effect
    Count
};

struct ShaderText {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
};

ShaderText ShaderBody(ShaderId id);
// The version line (and for ES the default precisions) followed by `body`.
std::string ComposeShader(GlslDialect dialect, std::string_view body);

}  // namespace engine
