#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/platform/gl/GlObject.h"
#include "engine/render/render_data.h"
#include "engine/resources/assets.h"

namespace base {
class Log;
}  // namespace base

namespace engine {

// The GPU copy of a mesh: vertex array, buffers and the bounds of its positions.
struct GpuMesh {
    GlObject vertex_array;
    GlObject vertices;
    GlObject indices;
    GLsizei index_count = 0;
    Vec3 bounds_min{0.0f};
    Vec3 bounds_max{0.0f};
};

// Uploads each mesh and texture once and keeps the copy while the asset lives.
// Assets with an id are keyed by it; those without by the object itself. An asset
// that cannot be drawn (no triangles, indices out of range, pixels that do not fill
// the size) gives none and one log line.
class GpuAssets {
  public:
    // `log` may be none until the engine is attached.
    explicit GpuAssets(base::Log* log = nullptr) : log_(log) {}
    void SetLog(base::Log* log) { log_ = log; }
    GpuAssets(const GpuAssets&) = delete;
    GpuAssets& operator=(const GpuAssets&) = delete;

    const GpuMesh* Mesh(const MeshPtr& mesh);
    // 0 for none, or for a texture that cannot be uploaded.
    GLuint Texture(const TexturePtr& texture);
    // A 1x1 white texture, for surfaces without one.
    GLuint White();

    // Frees the copies of assets nobody holds any more.
    void Sweep();

    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }
    uint64_t uploads() const { return uploads_; }

  private:
    template <class T, class Gpu>
    struct Entry {
        std::weak_ptr<const T> source;
        std::unique_ptr<Gpu> gpu;  // null: the asset cannot be drawn
    };
    struct GpuTexture {
        GlObject texture;
    };
    // Ids and addresses share one key space: ids are odd-shifted to stay apart.
    static uint64_t KeyOf(uint64_t id, const void* address) {
        return id != 0 ? (id << 1) | 1u : reinterpret_cast<uintptr_t>(address) & ~uint64_t{1};
    }
    std::unique_ptr<GpuMesh> Upload(const engine::Mesh& mesh);
    std::unique_ptr<GpuTexture> Upload(const engine::Texture& texture);

    void Warn(const std::string& message);

    base::Log* log_;
    std::unordered_map<uint64_t, Entry<engine::Mesh, GpuMesh>> meshes_;
    std::unordered_map<uint64_t, Entry<engine::Texture, GpuTexture>> textures_;
    GlObject white_;
    uint64_t uploads_ = 0;
};

}  // namespace engine
