/*
 * Turns a scene and its canvases into one finished frame with OpenGL. Create builds the programs
 * and vertex layouts once; Draw then runs the passes in a fixed order: shadow map, solid meshes,
 * see-through meshes, particles, world canvases, copy to the window, glow, screen canvases. The
 * scene passes go to an off-screen target when the render size differs from the window's. The
 * passes share GL's global state, so each relies on the blend, depth and culling settings that
 * Draw or the pass before it left behind. Textures and meshes come from assets_, glyph pages from
 * the attached GlyphCache.
 */
#include "engine/platform/gl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/log.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/gl/GlyphCache.h"
#include "engine/platform/gl/ShadowFit.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace engine {

namespace {

// One corner of a particle's quad. The four corners repeat centre, size and colour and differ in
// `corner` alone. Create describes these fields to GL as attributes 0 to 3, so a change of type
// here needs the same change there.
struct ParticleVertex {
    Vec3 centre;
    Vec2 corner;
    float size;
    Vec4 color;
};

// With a buffer bound, GL reads the pointer argument of its attribute and draw calls as a byte
// offset into that buffer; this makes the cast in one place.
const void* ByteOffset(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

// The post-processing effect: a soft glow over bright parts and darker corners,
// drawn over the picture; its colour grading (a touch more contrast and colour,
// warm highlights over cool shadows) is applied as surfaces are drawn.
constexpr float kBloomThreshold = 0.72f;
constexpr float kBloomStrength = 0.55f;
constexpr float kBloomSpread = 1.6f;  // blur taps apart, in bloom texels
constexpr float kVignette = 0.35f;

// Half the side of the ground square that gets shadows, around where the camera looks.
constexpr float kShadowReach = 20.0f;

// The mesh shader's Grade, for the background colour.
Vec4 GradeColor(Vec4 color) {
    Vec3 c(color);
    // Rolls off values above 0.8 instead of cutting them. For 1.0, `over` is 1 and the result is
    // 0.8 + 0.2 * 1/2 = 0.9; for 2.0 it is 6 and the result about 0.97. However bright the input,
    // this step stays below 1.
    const Vec3 over = glm::max(c - 0.8f, 0.0f) * 5.0f;
    c = glm::min(c, Vec3(0.8f)) + 0.2f * over / (1.0f + over);
    const float luma = glm::dot(c, Vec3(0.2126f, 0.7152f, 0.0722f));
    // A mix factor above 1 pushes the colour away from its grey, which adds saturation. The
    // contrast step then stretches around 0.5, so 0.9 becomes 0.924 and 0.1 becomes 0.076. Both
    // can leave the range 0 to 1, hence the clamp at the end.
    c = glm::mix(Vec3(luma), c, 1.12f);
    c = (c - 0.5f) * 1.06f + 0.5f;
    // The tint slides from bluish at luma 0 to yellowish at luma 1, using the luma measured before
    // the contrast step.
    c *= glm::mix(Vec3(0.95f, 0.98f, 1.05f), Vec3(1.04f, 1.0f, 0.95f), Clamp01(luma));
    return Vec4(glm::clamp(c, 0.0f, 1.0f), color.a);
}

}  // namespace

Renderer::~Renderer() = default;

// Needs a current GL context, as it creates GL objects at once. Returns null at the first program
// that does not build; what was made up to then is released with `r`.
std::unique_ptr<Renderer> Renderer::Create(GlslDialect dialect, std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->swizzle_coverage_ = dialect == GlslDialect::Desktop330;
    for (size_t i = 0; i < r->programs_.size(); ++i) {
        // The array position is the ShaderId's value, so the ids must run from 0 without gaps and
        // match the size of programs_.
        r->programs_[i] = GlProgram::Build(ShaderBody(static_cast<ShaderId>(i)), dialect, error);
        if (!r->programs_[i]) return nullptr;
    }
    auto plain = std::make_shared<Material>();
    plain->name = "Plain";
    plain->color = Vec4(0.8f, 0.8f, 0.8f, 1.0f);
    r->plain_material_ = std::move(plain);
    // Core profile GL refuses to draw with no vertex array bound, even when the shader reads no
    // attributes. The full-screen passes in AddBloom and Blit bind this one.
    r->empty_vertex_array_ = GlObject::Make(GlKind::VertexArray);

    r->particle_array_ = GlObject::Make(GlKind::VertexArray);
    r->particle_vertices_ = GlObject::Make(GlKind::Buffer);
    r->particle_indices_ = GlObject::Make(GlKind::Buffer);
    glBindVertexArray(r->particle_array_.get());
    glBindBuffer(GL_ARRAY_BUFFER, r->particle_vertices_.get());
    const auto pstride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, pstride, ByteOffset(offsetof(ParticleVertex, centre)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, pstride, ByteOffset(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, pstride, ByteOffset(offsetof(ParticleVertex, size)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, pstride, ByteOffset(offsetof(ParticleVertex, color)));
    // The index buffer binding is stored in the vertex array, so it must be made while that array
    // is bound. DrawParticles and DrawUi depend on it: they bind the array and upload indices
    // without naming the buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->particle_indices_.get());

    r->ui_array_ = GlObject::Make(GlKind::VertexArray);
    r->ui_vertices_ = GlObject::Make(GlKind::Buffer);
    r->ui_indices_ = GlObject::Make(GlKind::Buffer);
    glBindVertexArray(r->ui_array_.get());
    glBindBuffer(GL_ARRAY_BUFFER, r->ui_vertices_.get());
    const auto ustride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ustride, ByteOffset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ustride, ByteOffset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ustride, ByteOffset(offsetof(UiVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->ui_indices_.get());
    // Unbinding keeps a later index buffer binding from being recorded in the UI array by
    // accident.
    glBindVertexArray(0);
    return r;
}

// Null detaches the glyph cache and leaves the builder with a line height factor of 1.2. The page
// textures are dropped either way, because they mirror the pages of the cache that was set before.
// The cache is used in every Draw, so it must stay alive until it is replaced here.
void Renderer::SetGlyphs(GlyphCache* glyphs) {
    glyphs_ = glyphs;
    glyph_pages_.clear();
    if (glyphs_) {
        ui_builder_.SetGlyphs(glyphs_, glyphs_->LineHeightFactor(), glyphs_->trims());
    } else {
        ui_builder_.SetGlyphs(nullptr, 1.2f, 0);
    }
}

void Renderer::Draw(Engine& engine, int drawable_width, int drawable_height) {
    stats_ = {};
    ++frames_;
    // Housekeeping on every 300th frame, about once in five seconds at 60 frames a second.
    if (frames_ % 300 == 0) assets_.Sweep();
    if (glyphs_) {
        // Trimming comes before any canvas of this frame is built, and the builder is handed the
        // trim count afterwards, so it works with the count as it stands after the trim.
        glyphs_->TrimBetweenFrames();
        ui_builder_.SetGlyphs(glyphs_, glyphs_->LineHeightFactor(), glyphs_->trims());
    }
    // A size of zero would give std::clamp below an upper bound under its lower one, which is
    // undefined, and would divide by zero further down.
    drawable_width = std::max(drawable_width, 1);
    drawable_height = std::max(drawable_height, 1);
    Screen& screen = engine.screen();
    Scene& scene = engine.scene();
    Camera* camera = Camera::Main(scene);
    const SceneContents contents = CollectScene(scene, plain_material_);
    // Drawable pixels per screen point: 2880 pixels across a window 1440 points wide give 2.
    const float pixel_ratio =
        static_cast<float>(drawable_width) / static_cast<float>(std::max(screen.width, 1));

    // The scene picture: the render resolution, never more than the window has; drawn
    // straight into the window when it has the window's size.
    const int scene_w = std::clamp(screen.render_width, 1, drawable_width);
    const int scene_h = std::clamp(screen.render_height, 1, drawable_height);
    bool offscreen = scene_w != drawable_width || scene_h != drawable_height;
    // If the target cannot be made, the scene goes straight into the window at full size, and the
    // stats report that size.
    if (offscreen && !scene_target_.Resize(scene_w, scene_h)) offscreen = false;
    grade_ = screen.post_processing;
    stats_.scene_width = offscreen ? scene_w : drawable_width;
    stats_.scene_height = offscreen ? scene_h : drawable_height;

    // Stays the identity when no shadow map is drawn. DrawMeshes still passes it on, but with a
    // shadow strength of zero.
    Mat4 light_view_projection(1.0f);
    // Has to come before the scene's framebuffer is bound, since the shadow pass leaves its own
    // framebuffer and viewport in place.
    const bool shadows = screen.shadows && camera && DrawShadowMap(contents, *camera, light_view_projection);
    stats_.shadows = shadows;

    if (offscreen) {
        scene_target_.Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, drawable_width, drawable_height);
    }
    Vec4 clear = camera ? camera->backgroundColor : Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    if (grade_) clear = GradeColor(clear);
    // glClear obeys the depth mask: with depth writes off, the old depth values would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // A focused text field shows a blinking caret.
    const Text* caret = nullptr;
    if (auto* events = engine.FindService<EventSystem>(); events && events->selected())
        if (auto* field = events->selected()->GetComponent<InputField>(); field && field->isFocused())
            caret = field->textComponent.get();
    // The caret shows during the first half of each second: at 12.3 s the remainder is 0.3 and it
    // is drawn, at 12.7 s it is hidden.
    ui_builder_.SetCaret(caret, std::fmod(engine.time().unscaled_time, 1.0) < 0.5);

    std::vector<Canvas*> world_canvases;
    std::vector<Canvas*> screen_canvases;
    // Splitting keeps the registry's order within both lists. Screen canvases are drawn in that
    // order, world canvases are sorted again below.
    if (auto* registry = engine.FindService<CanvasRegistry>()) {
        for (Canvas* c : registry->DrawOrder(scene))
            (c->isWorldSpace() ? world_canvases : screen_canvases).push_back(c);
    }

    // Without a camera the whole world part is skipped, world canvases included; the window is
    // cleared to black and the screen canvases still appear.
    if (camera) {
        const Mat4 view = camera->ViewMatrix();
        const Mat4 view_projection = camera->ProjectionMatrix() * view;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        DrawMeshes(contents.opaque, view_projection, light_view_projection, contents, shadows);

        // See-through surfaces from the back to the front, over the solid ones.
        std::vector<MeshDraw> transparent = contents.transparent;
        // Compares the view-space z of each model's origin, held in column 3 of its matrix, so a
        // large mesh is placed by its origin and not by its nearest surface. The stable sort keeps
        // equal depths in their collected order, which prevents flicker between frames.
        std::stable_sort(transparent.begin(), transparent.end(), [&](const MeshDraw& a, const MeshDraw& b) {
            return (view * a.model[3]).z > (view * b.model[3]).z;
        });
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target's coverage stays right: 0.5 drawn over 1.0
        // gives 0.5 + 1.0 * 0.5 = 1.0. With the colour factors it would fall to 0.75 and leave the
        // picture partly transparent.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // See-through surfaces are still tested against the solid ones but write no depth, so they
        // do not cut holes in what is blended after them. Particles and world canvases are drawn
        // under the same setting.
        glDepthMask(GL_FALSE);
        DrawMeshes(transparent, view_projection, light_view_projection, contents, shadows);
        glDisable(GL_CULL_FACE);
        DrawParticles(contents, *camera);

        // Overhead displays: depth tested against the scene, the farthest first.
        const Vec3 eye = camera->transform().position();
        // sortingOrder decides first, and distance from the eye only breaks ties, so a canvas with
        // a higher order is drawn later even when it is farther away.
        std::stable_sort(world_canvases.begin(), world_canvases.end(), [&](const Canvas* a, const Canvas* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return glm::length(a->transform().position() - eye) >
                   glm::length(b->transform().position() - eye);
        });
        // Set again because DrawParticles switches to additive blending when it has something to
        // draw.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // World canvases land in the scene picture, so the ratio is scaled to its pixels: with 2
        // drawable pixels per point and a scene 960 wide in a window of 1920, the builder gets 2 *
        // 960 / 1920 = 1.
        DrawCanvases(
            world_canvases, view_projection,
            pixel_ratio * static_cast<float>(stats_.scene_width) / static_cast<float>(drawable_width), true);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    }

    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    if (offscreen) Blit(drawable_width, drawable_height);
    // Runs after the copy to the window and before the screen canvases, so the interface neither
    // glows nor darkens towards the corners.
    if (screen.post_processing) stats_.post_processing = AddBloom(offscreen, drawable_width, drawable_height);

    // The screen canvases, in points with the origin at the lower left.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable_width, drawable_height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The projection is measured in points while the viewport is in pixels, so layouts keep their
    // size on dense displays; pixel_ratio tells the builder the difference.
    const Mat4 ortho = glm::ortho(0.0f, static_cast<float>(std::max(screen.width, 1)), 0.0f,
                                  static_cast<float>(std::max(screen.height, 1)), -1.0f, 1.0f);
    DrawCanvases(screen_canvases, ortho, pixel_ratio, false);
    glDisable(GL_BLEND);
    ui_builder_.EndFrame();
    glBindVertexArray(0);
}

// Returns false when no caster touches the region or the target cannot be made; the frame is then
// drawn without shadows. light_view_projection is written only once both checks have passed.
bool Renderer::DrawShadowMap(const SceneContents& contents, const Camera& camera,
                             Mat4& light_view_projection) {
    // Shadows where the camera looks: a square of the ground around the point its view
    // meets, so far-off scenery neither costs a pass nor spreads the map thin.
    const Vec3 eye = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    float reach = 20.0f;
    // Distance along the view to the ground plane y = 0: an eye at height 10 with forward.y of
    // -0.5 gives 20. A flatter view such as -0.06 would give 167 and is held at 80, and an eye
    // below the ground gives 0. Views at or above the -0.05 limit keep the fixed reach.
    if (forward.y < -0.05f) reach = std::clamp(-eye.y / forward.y, 0.0f, 80.0f);
    const Vec3 focus = eye + forward * reach;
    Bounds region;
    // The height range is so large that in practice just x and z limit the region; tall objects
    // are not cut off.
    region.Add(Vec3(focus.x - kShadowReach, -1e6f, focus.z - kShadowReach));
    region.Add(Vec3(focus.x + kShadowReach, 1e6f, focus.z + kShadowReach));

    Bounds casters;
    Bounds receivers;
    shadow_casters_.clear();
    for (const MeshDraw& d : contents.opaque) {
        const GpuMesh* gpu = assets_.Mesh(d.mesh);
        if (!gpu) continue;
        // Clipping to the region means that a huge floor adds just the part near the focus, so it
        // does not stretch the fitted light view.
        const Bounds b = Intersect(TransformBounds(gpu->bounds_min, gpu->bounds_max, d.model), region);
        if (!b.valid()) continue;
        // Receivers are counted before the cast_shadows test, as a mesh that casts nothing can
        // still be shadowed and must count in the fit.
        receivers.Add(b);
        if (!d.cast_shadows) continue;
        casters.Add(b);
        // Keeps a pointer into contents.opaque, valid while that vector is unchanged; the list is
        // cleared at the start of the next shadow pass.
        shadow_casters_.push_back(&d);
    }
    if (!casters.valid() || !shadow_target_.Resize(kShadowMapSize)) return false;
    light_view_projection = FitShadowViewProjection(contents.light_direction, casters, receivers,
                                                    shadow_target_.size(), 2.0f * kShadowReach);

    shadow_target_.Bind();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves in stripes.
    glPolygonOffset(1.5f, 2.0f);
    GlProgram& program = Program(ShaderId::Shadow);
    program.Use();
    for (const MeshDraw* caster : shadow_casters_) {
        const MeshDraw& d = *caster;
        const GpuMesh* gpu = assets_.Mesh(d.mesh);
        if (!gpu) continue;
        program.Set("u_light_mvp", light_view_projection * d.model);
        // Clockwise is the usual front here. A mirrored model, say with scale (-1, 1, 1) and so a
        // determinant of -1, turns its triangles round; without the switch, culling would remove
        // the wrong side.
        glFrontFace(glm::determinant(glm::mat3(d.model)) < 0.0f ? GL_CCW : GL_CW);
        glBindVertexArray(gpu->vertex_array.get());
        glDrawElements(GL_TRIANGLES, gpu->index_count, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glFrontFace(GL_CW);
    return true;
}

// Serves both solid and see-through meshes: blending, depth writes and culling are the caller's to
// set. Draws follow the order of the list, which matters for the sorted see-through ones.
void Renderer::DrawMeshes(const std::vector<MeshDraw>& draws, const Mat4& view_projection,
                          const Mat4& light_view_projection, const SceneContents& contents, bool shadows) {
    if (draws.empty()) return;
    GlProgram& program = Program(ShaderId::Mesh);
    program.Use();
    Vec3 light_color(1.0f, 0.96f, 0.9f);
    Vec3 ambient(0.34f, 0.37f, 0.44f);
    float strength = 0.75f;
    if (contents.light) {
        light_color = contents.light->color * contents.light->intensity;
        ambient = contents.light->ambient;
        strength = Clamp01(contents.light->shadowStrength);
    }
    program.Set("u_view_proj", view_projection);
    program.Set("u_light_view_proj", light_view_projection);
    program.Set("u_to_light", -contents.light_direction);
    program.Set("u_light_color", light_color);
    program.Set("u_ambient", ambient);
    // Zero strength turns shadows off within the same program, so no second variant is needed when
    // there is no shadow map.
    program.Set("u_shadow_strength", shadows ? strength : 0.0f);
    program.Set("u_texture", 0);
    program.Set("u_shadow_map", 1);
    program.Set("u_grade", grade_ ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadow_target_.texture() : 0);
    // Back to unit 0, because the binds in the loop act on the active unit; left on unit 1 they
    // would replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
    for (const MeshDraw& d : draws) {
        const GpuMesh* gpu = assets_.Mesh(d.mesh);
        if (!gpu) continue;
        const Material& m = *d.material;
        GLuint texture = assets_.White();
        if (m.texture) {
            texture = assets_.Texture(m.texture);
            if (texture == 0) continue;  // a picture that cannot be shown: nothing rather than a wrong look
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        program.Set("u_model", d.model);
        // The inverse transpose keeps normals at right angles to their surface under uneven
        // scaling: a scale of (2, 1, 1) stretches positions along x by 2 but multiplies a normal's
        // x by 0.5.
        program.Set("u_normal_matrix", glm::transpose(glm::inverse(glm::mat3(d.model))));
        program.Set("u_color", m.color);
        program.Set("u_emission", m.emission);
        program.Set("u_unlit", m.unlit ? 1.0f : 0.0f);
        glFrontFace(glm::determinant(glm::mat3(d.model)) < 0.0f ? GL_CCW : GL_CW);
        glBindVertexArray(gpu->vertex_array.get());
        glDrawElements(GL_TRIANGLES, gpu->index_count, GL_UNSIGNED_INT, nullptr);
        ++stats_.meshes;
        stats_.mesh_triangles += gpu->index_count / 3;
    }
    glFrontFace(GL_CW);
}

// Gathers the quads of all systems into one vertex buffer, then issues one draw for each system
// that has something visible. Expects the scene's depth buffer to be bound and depth testing to be
// on.
void Renderer::DrawParticles(const SceneContents& contents, const Camera& camera) {
    if (contents.particles.empty()) return;
    std::vector<ParticleVertex> vertices;
    struct Span {
        TexturePtr texture;
        size_t first = 0;  // in quads
        size_t count = 0;
    };
    std::vector<Span> spans;
    constexpr Vec2 kCorners[4] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};
    for (const ParticleSystem* system : contents.particles) {
        // The span starts at the number of quads so far: systems with 3 and 5 visible particles
        // give first 0, count 3 and first 3, count 5.
        Span span{system->texture, vertices.size() / 4, 0};
        for (const Particle& p : system->particles()) {
            const float size = system->SizeOf(p);
            const Vec4 color = system->ColorOf(p);
            // Skipped particles add neither vertices nor count, so spans stay contiguous.
            if (size <= 0.0f || color.a <= 0.0f) continue;
            for (const Vec2& corner : kCorners)
                vertices.push_back({p.position, corner, size, color});
            ++span.count;
        }
        if (span.count > 0) spans.push_back(std::move(span));
    }
    const size_t quads = vertices.size() / 4;
    if (quads == 0) return;
    stats_.particles = static_cast<int>(quads);
    glBindVertexArray(particle_array_.get());
    // The index pattern is the same for any particles, so it is uploaded only when it has to grow.
    // Growth at least doubles: a capacity of 100 and a need for 120 gives 200. Quad 2 gets 8, 9,
    // 10 and 8, 10, 11. The particle array must already be bound, since the upload goes to its
    // index buffer.
    if (quads > particle_index_capacity_) {
        particle_index_capacity_ = std::max(quads, particle_index_capacity_ * 2);
        std::vector<uint32_t> indices;
        indices.reserve(particle_index_capacity_ * 6);
        for (uint32_t q = 0; q < particle_index_capacity_; ++q)
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(q * 4 + i);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, particle_vertices_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    GlProgram& program = Program(ShaderId::Particle);
    program.Use();
    program.Set("u_view", camera.ViewMatrix());
    program.Set("u_proj", camera.ProjectionMatrix());
    program.Set("u_texture", 0);
    glEnable(GL_BLEND);
    // Additive blending gives the same sum in whatever order it is applied, so particles need no
    // sorting.
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    for (const Span& span : spans) {
        GLuint texture = assets_.White();
        if (span.texture) {
            texture = assets_.Texture(span.texture);
            if (texture == 0) continue;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        program.Set("u_textured", span.texture ? 1.0f : 0.0f);
        // The offset is in bytes: a span starting at quad 3 begins at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(span.count * 6), GL_UNSIGNED_INT,
                       ByteOffset(span.first * 6 * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
}

// Builds and draws one canvas at a time, reusing ui_geometry_, so the list's order is the painting
// order. pixel_ratio must describe the target being drawn into, and `matrix` must fit the kind of
// canvas that `world` selects.
void Renderer::DrawCanvases(const std::vector<Canvas*>& canvases, const Mat4& matrix, float pixel_ratio,
                            bool world) {
    for (Canvas* canvas : canvases) {
        if (canvas->isWorldSpace() != world) continue;
        ui_geometry_.Clear();
        if (!ui_builder_.AddCanvas(*canvas, pixel_ratio, ui_geometry_)) continue;
        DrawUi(ui_geometry_, matrix);
    }
}

// Brings one glyph page's texture up to date and returns it, or 0 when there is no cache or no
// such page; DrawUi skips calls whose texture is 0. May change the texture bound to the active
// unit.
GLuint Renderer::GlyphPage(int page) {
    if (!glyphs_ || page < 0) return 0;
    auto& pages = glyphs_->pages();
    if (page >= static_cast<int>(pages.size())) return 0;
    if (glyph_pages_.size() < pages.size()) glyph_pages_.resize(pages.size());
    GlyphCache::Page& source = pages[static_cast<size_t>(page)];
    Page& gpu = glyph_pages_[static_cast<size_t>(page)];
    constexpr int kSize = GlyphCache::kPageSize;
    // Rows are tightly packed bytes. GL's default alignment of 4 would expect padding after rows
    // whose length is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows [top, bottom) of the page as the texture holds them: coverage alone where the
    // driver swizzles it into the alpha of white ink, else white ink with coverage as
    // alpha (WebGL 2 has no swizzles).
    const auto rows = [&](int top, int bottom) -> const uint8_t* {
        const uint8_t* coverage = source.coverage.data() + static_cast<size_t>(top) * kSize;
        if (swizzle_coverage_) return coverage;
        const size_t count = static_cast<size_t>(bottom - top) * kSize;
        // The scratch buffer is shared, so the returned pointer holds only until the next call; GL
        // copies the rows during the upload.
        expanded_rows_.resize(count * 4);
        for (size_t i = 0; i < count; ++i) {
            expanded_rows_[i * 4 + 0] = 255;
            expanded_rows_[i * 4 + 1] = 255;
            expanded_rows_[i * 4 + 2] = 255;
            expanded_rows_[i * 4 + 3] = coverage[i];
        }
        return expanded_rows_.data();
    };
    const GLenum format = swizzle_coverage_ ? GL_RED : GL_RGBA;
    // A changed generation means that the old texture no longer matches the page, so it is
    // replaced whole and not patched.
    if (!gpu.texture || gpu.generation != source.generation) {
        gpu.texture = GlObject::Make(GlKind::Texture);
        gpu.generation = source.generation;
        glBindTexture(GL_TEXTURE_2D, gpu.texture.get());
        glTexImage2D(GL_TEXTURE_2D, 0, swizzle_coverage_ ? GL_R8 : GL_RGBA8, kSize, kSize, 0, format,
                     GL_UNSIGNED_BYTE, rows(0, kSize));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (swizzle_coverage_) {
            // Coverage is the alpha of white ink.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
        // A top below which no bottom lies marks the dirty range as empty, which the test in the
        // next branch relies on. The mark is written into the cache's own page, so these rows are
        // not sent again until the cache reports new ones.
        source.dirty_top = kSize;
        source.dirty_bottom = 0;
    } else if (source.dirty_top < source.dirty_bottom) {
        glBindTexture(GL_TEXTURE_2D, gpu.texture.get());
        // Sends full-width rows only: a dirty range from 40 to 56 uploads 16 rows.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, source.dirty_top, kSize, source.dirty_bottom - source.dirty_top,
                        format, GL_UNSIGNED_BYTE, rows(source.dirty_top, source.dirty_bottom));
        source.dirty_top = kSize;
        source.dirty_bottom = 0;
    }
    return gpu.texture.get();
}

void Renderer::DrawUi(const UiGeometry& geometry, const Mat4& matrix) {
    if (geometry.empty()) return;
    // Glyph pages first: the builder may have drawn new glyphs into them.
    std::vector<GLuint> textures(geometry.calls.size(), 0);
    for (size_t i = 0; i < geometry.calls.size(); ++i) {
        const UiTexture& t = geometry.calls[i].texture;
        if (t.glyph_page >= 0) {
            textures[i] = GlyphPage(t.glyph_page);
        } else if (t.texture) {
            textures[i] = assets_.Texture(t.texture);
        } else {
            textures[i] = assets_.White();
        }
    }
    // The array goes first, because the index upload below reaches ui_indices_ through it.
    glBindVertexArray(ui_array_.get());
    glBindBuffer(GL_ARRAY_BUFFER, ui_vertices_.get());
    // Each canvas replaces the whole buffer; fresh storage lets the driver finish earlier draws
    // from the old contents without a wait.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(UiVertex)),
                 geometry.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint32_t)),
                 geometry.indices.data(), GL_STREAM_DRAW);
    GlProgram& program = Program(ShaderId::Ui);
    program.Use();
    program.Set("u_matrix", matrix);
    program.Set("u_texture", 0);
    glActiveTexture(GL_TEXTURE0);
    for (size_t i = 0; i < geometry.calls.size(); ++i) {
        // A texture that is not available drops its own call; the others still draw, since each
        // call has its own index range.
        if (textures[i] == 0) continue;
        const UiDrawCall& call = geometry.calls[i];
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.index_count), GL_UNSIGNED_INT,
                       ByteOffset(call.first_index * sizeof(uint32_t)));
        stats_.ui_triangles += static_cast<int>(call.index_count / 3);
    }
    glBindVertexArray(0);
}

// Takes the scene from the off-screen target or from the window, and always adds the result to the
// window. Returns false before changing the picture if a bloom target cannot be made.
bool Renderer::AddBloom(bool from_target, int drawable_width, int drawable_height) {
    const int source_w = from_target ? scene_target_.width() : drawable_width;
    const int source_h = from_target ? scene_target_.height() : drawable_height;
    // A 1920 by 1080 source gives 480 by 270. The lower limit of 1 keeps a tiny window from asking
    // for an empty texture.
    const int bw = std::max(1, source_w / 4);
    const int bh = std::max(1, source_h / 4);
    if (!bloom_a_.Resize(bw, bh) || !bloom_b_.Resize(bw, bh)) return false;
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);

    // A quarter-size copy of the scene, then its bright parts, blurred across and down.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from_target ? scene_target_.framebuffer() : 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, bloom_b_.framebuffer());
    glBlitFramebuffer(0, 0, source_w, source_h, 0, 0, bw, bh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindVertexArray(empty_vertex_array_.get());
    glActiveTexture(GL_TEXTURE0);
    // The two targets take turns, as GL must not sample a texture while drawing into it: the copy
    // in b is filtered into a, blurred across into b, then blurred down into a, which holds the
    // final glow.
    bloom_a_.Bind();
    GlProgram& bright = Program(ShaderId::Bright);
    bright.Use();
    bright.Set("u_source", 0);
    bright.Set("u_texel", Vec2(0.5f / static_cast<float>(bw), 0.5f / static_cast<float>(bh)));
    bright.Set("u_threshold", kBloomThreshold);
    glBindTexture(GL_TEXTURE_2D, bloom_b_.texture());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    GlProgram& blur = Program(ShaderId::Blur);
    blur.Use();
    blur.Set("u_source", 0);
    bloom_b_.Bind();
    // The step is in texture coordinates along one axis: 1.6 / 480 across. Two passes along single
    // axes cost far fewer samples than one square blur.
    blur.Set("u_step", Vec2(kBloomSpread / static_cast<float>(bw), 0.0f));
    glBindTexture(GL_TEXTURE_2D, bloom_a_.texture());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    bloom_a_.Bind();
    blur.Set("u_step", Vec2(0.0f, kBloomSpread / static_cast<float>(bh)));
    glBindTexture(GL_TEXTURE_2D, bloom_b_.texture());
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Over the window's picture: the glow added, the corners darkened.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable_width, drawable_height);
    glEnable(GL_BLEND);
    // The result is the shader's colour plus the window's picture times the shader's alpha, so one
    // pass both adds and darkens: an alpha of 0.8 keeps 80 percent of what was there.
    glBlendFunc(GL_ONE, GL_SRC_ALPHA);
    GlProgram& add = Program(ShaderId::BloomAdd);
    add.Use();
    add.Set("u_bloom", 0);
    add.Set("u_bloom_strength", kBloomStrength);
    add.Set("u_vignette", kVignette);
    glBindTexture(GL_TEXTURE_2D, bloom_a_.texture());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return true;
}

void Renderer::BindSceneForWindow(int drawable_width, int drawable_height) {
    glBindTexture(GL_TEXTURE_2D, scene_target_.texture());
    // One texel per pixel needs no filtering, and software renderers draw it much faster.
    const bool same = scene_target_.width() == drawable_width && scene_target_.height() == drawable_height;
    // The filter is stored in the texture, and a rebuilt target starts out linear, so it is chosen
    // anew at each use.
    const GLint filter = same ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Renderer::Blit(int drawable_width, int drawable_height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable_width, drawable_height);
    glBindVertexArray(empty_vertex_array_.get());
    GlProgram& blit = Program(ShaderId::Blit);
    blit.Use();
    blit.Set("u_source", 0);
    glActiveTexture(GL_TEXTURE0);
    BindSceneForWindow(drawable_width, drawable_height);
    // Three vertices without attributes: the shader has to produce the covering triangle by
    // itself. Blending and depth testing must be off by now, as Draw arranges, so that the picture
    // replaces the window's contents.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
