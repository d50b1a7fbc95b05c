#pragma once

#include <string>
#include <string_view>

namespace engine {

// The two GLSL dialects the renderer's programs are written for: desktop OpenGL 3.3
// core and OpenGL ES 3.0. A program's text is written once in the subset both
// accept; only the first lines differ.
enum class GlslDialect { Desktop330, Es300 };

enum class ShaderId {
    Mesh,      // lit meshes with the shadow map (and the effect's colour grading)
    Shadow,    // depth of shadow casters from the light
    Particle,  // additive billboards
    Ui,        // canvas quads and glyphs
    Bright,    // bloom: the bright parts of a quarter-size copy of the scene
    Blur,      // bloom: one direction of a Gaussian blur
    BloomAdd,  // bloom added over the window's picture, with darker corners
    Blit,      // the scene picture scaled to the window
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
