#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/gl/GlObject.h"
#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/GpuAssets.h"
#include "engine/platform/gl/RenderTarget.h"
#include "engine/platform/gl/SceneCollector.h"
#include "engine/platform/gl/UiBuilder.h"
#include "engine/platform/gl/UiGeometry.h"

namespace base {
class Log;
}  // namespace base

namespace engine {

class Camera;
class Canvas;
class Engine;
class GlyphCache;

// Draws one frame of the live scene with OpenGL: the shadow map (when the screen's
// shadows are on), lit meshes, particles and world canvases at the render resolution
// (straight into the window, or into a picture scaled up to it), then the
// post-processing effect when it is on (colour grading of the surfaces, bloom and
// darker corners), then the screen canvases on top.
class Renderer {
  public:
    static constexpr int kShadowMapSize = 1024;

    // Builds every program; none (and `error`) when the driver refuses one.
    static std::unique_ptr<Renderer> Create(GlslDialect dialect, std::string& error);
    // Where warnings about assets go; none until an engine is attached.
    void SetLog(base::Log* log) { assets_.SetLog(log); }
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Text is drawn with these glyphs; none: no text.
    void SetGlyphs(GlyphCache* glyphs);
    // Draws into the window's framebuffer of `drawable_width` × `drawable_height` pixels.
    void Draw(Engine& engine, int drawable_width, int drawable_height);

    struct Stats {
        int meshes = 0;
        int mesh_triangles = 0;  // in the scene's colour pass
        int particles = 0;
        int ui_triangles = 0;
        bool shadows = false;
        bool post_processing = false;
        int scene_width = 0;
        int scene_height = 0;
    };
    const Stats& stats() const { return stats_; }
    GpuAssets& assets() { return assets_; }

  private:
    Renderer() = default;
    GlProgram& Program(ShaderId id) { return *programs_[static_cast<size_t>(id)]; }

    bool DrawShadowMap(const SceneContents& contents, const Camera& camera, Mat4& light_view_projection);
    void DrawMeshes(const std::vector<MeshDraw>& draws, const Mat4& view_projection,
                    const Mat4& light_view_projection, const SceneContents& contents, bool shadows);
    void DrawParticles(const SceneContents& contents, const Camera& camera);
    void DrawCanvases(const std::vector<Canvas*>& canvases, const Mat4& matrix, float pixel_ratio,
                      bool world);
    void DrawUi(const UiGeometry& geometry, const Mat4& matrix);
    // Bloom and darker corners over the window; false when the driver refuses its buffers.
    bool AddBloom(bool from_target, int drawable_width, int drawable_height);
    void Blit(int drawable_width, int drawable_height);
    void BindSceneForWindow(int drawable_width, int drawable_height);
    GLuint GlyphPage(int page);

    GpuAssets assets_;
    std::array<std::optional<GlProgram>, static_cast<size_t>(ShaderId::Count)> programs_;
    MaterialPtr plain_material_;
    RenderTarget scene_target_{true};
    RenderTarget bloom_a_{false};
    RenderTarget bloom_b_{false};
    ShadowTarget shadow_target_;
    GlObject empty_vertex_array_;  // full-screen passes make their vertices in the shader
    GlObject particle_array_;
    GlObject particle_vertices_;
    GlObject particle_indices_;
    size_t particle_index_capacity_ = 0;
    GlObject ui_array_;
    GlObject ui_vertices_;
    GlObject ui_indices_;
    std::vector<const MeshDraw*> shadow_casters_;  // this frame's, within the shadowed ground
    GlyphCache* glyphs_ = nullptr;                 // owned by the platform
    struct Page {
        GlObject texture;
        uint64_t generation = 0;
    };
    std::vector<Page> glyph_pages_;
    bool swizzle_coverage_ = true;        // glyph pages hold coverage alone (not on WebGL 2)
    std::vector<uint8_t> expanded_rows_;  // glyph rows as white ink where it cannot swizzle
    UiBuilder ui_builder_;
    UiGeometry ui_geometry_;
    Stats stats_;
    bool grade_ = false;  // this frame's surfaces get the effect's colour grading
    uint64_t frames_ = 0;
};

}  // namespace engine
