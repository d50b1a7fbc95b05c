/*
 * Keeps one GPU copy per mesh or texture and makes it on first request. Mesh and Texture look the
 * asset up by key and return the stored copy, or have Upload check the data, send it to OpenGL and
 * store the result, a null one included, so a bad asset is not checked and logged on every call.
 * Each entry holds its asset weakly; Sweep drops entries whose asset has gone. Uploading and
 * sweeping need the current context, and a texture upload leaves its texture bound to the active
 * unit.
 */
#include "engine/platform/gl/GpuAssets.h"

#include <cstddef>

#include "base/log.h"

namespace engine {

void GpuAssets::Warn(const std::string& message) {
    if (log_) log_->Warning(message);
}

const GpuMesh* GpuAssets::Mesh(const MeshPtr& mesh) {
    if (!mesh) return nullptr;
    const uint64_t key = KeyOf(mesh->id, mesh.get());
    auto it = meshes_.find(key);
    // An address entry whose mesh has gone belongs to an older object at that address.
    if (it != meshes_.end() && (mesh->id != 0 || !it->second.source.expired())) {
        // The same id may arrive in a new object; following it keeps Sweep from dropping a copy
        // still in use. The data is not compared or sent again.
        it->second.source = mesh;
        return it->second.gpu.get();
    }
    auto& entry = meshes_[key];
    entry.source = mesh;
    entry.gpu = Upload(*mesh);
    return entry.gpu.get();
}

GLuint GpuAssets::Texture(const TexturePtr& texture) {
    if (!texture) return 0;
    const uint64_t key = KeyOf(texture->id, texture.get());
    auto it = textures_.find(key);
    if (it != textures_.end() && (texture->id != 0 || !it->second.source.expired())) {
        it->second.source = texture;
        return it->second.gpu ? it->second.gpu->texture.get() : 0;
    }
    auto& entry = textures_[key];
    entry.source = texture;
    entry.gpu = Upload(*texture);
    return entry.gpu ? entry.gpu->texture.get() : 0;
}

GLuint GpuAssets::White() {
    if (!white_) {
        white_ = GlObject::Make(GlKind::Texture);
        const uint8_t pixel[4] = {255, 255, 255, 255};
        glBindTexture(GL_TEXTURE_2D, white_.get());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        // The default minifying filter wants mipmaps; with one level the texture would be
        // incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_.get();
}

void GpuAssets::Sweep() {
    std::erase_if(meshes_, [](const auto& kv) { return kv.second.source.expired(); });
    std::erase_if(textures_, [](const auto& kv) { return kv.second.source.expired(); });
}

std::unique_ptr<GpuMesh> GpuAssets::Upload(const engine::Mesh& mesh) {
    if (mesh.vertices.empty()) return nullptr;  // nothing to draw, and nothing to say
    std::vector<uint32_t> indices = mesh.indices;
    if (indices.empty()) {
        // Unindexed: every three vertices make a triangle.
        for (uint32_t i = 0; i + 2 < mesh.vertices.size(); ++i)
            indices.push_back(i);
        indices.resize(indices.size() - indices.size() % 3);
    }
    // Checked before anything reaches the GPU, where a bad index would read past the vertex
    // buffer.
    for (uint32_t index : indices) {
        if (index >= mesh.vertices.size()) {
            Warn("mesh " + mesh.name + " has an index out of range; it is not drawn");
            return nullptr;
        }
    }
    // Triangles need index counts in threes: 7 leaves 7 % 3 = 1 over and is refused with a
    // warning, while an empty list is dropped silently.
    if (indices.size() < 3 || indices.size() % 3 != 0) {
        if (!indices.empty()) Warn("mesh " + mesh.name + " has a partial triangle; it is not drawn");
        return nullptr;
    }
    auto gpu = std::make_unique<GpuMesh>();
    // Starting from a real vertex rather than zero keeps the origin out of the bounds of a mesh
    // that lies away from it.
    gpu->bounds_min = gpu->bounds_max = mesh.vertices.front().position;
    for (const auto& v : mesh.vertices) {
        gpu->bounds_min = glm::min(gpu->bounds_min, v.position);
        gpu->bounds_max = glm::max(gpu->bounds_max, v.position);
    }
    gpu->vertex_array = GlObject::Make(GlKind::VertexArray);
    gpu->vertices = GlObject::Make(GlKind::Buffer);
    gpu->indices = GlObject::Make(GlKind::Buffer);
    // Bound first because the vertex array records the attribute setup and index buffer that
    // follow.
    glBindVertexArray(gpu->vertex_array.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices.get());
    using Vertex = engine::Mesh::Vertex;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer bind cannot change this mesh.
    glBindVertexArray(0);
    gpu->index_count = static_cast<GLsizei>(indices.size());
    ++uploads_;
    return gpu;
}

std::unique_ptr<GpuAssets::GpuTexture> GpuAssets::Upload(const engine::Texture& texture) {
    // Widened before multiplying, so large sizes do not overflow int. A 2x2 texture needs 2 * 2 *
    // 4 = 16 bytes. A negative side gives a meaningless product here, but the next test rejects
    // it.
    const auto expected = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4u;
    if (texture.width <= 0 || texture.height <= 0 || texture.rgba.size() != expected) {
        Warn("texture " + texture.name + " has " + std::to_string(texture.rgba.size()) + " bytes for " +
             std::to_string(texture.width) + "x" + std::to_string(texture.height) + "; it is not drawn");
        return nullptr;
    }
    auto gpu = std::make_unique<GpuTexture>();
    gpu->texture = GlObject::Make(GlKind::Texture);
    glBindTexture(GL_TEXTURE_2D, gpu->texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.rgba.data());
    // Builds the smaller levels from level 0, so it follows the upload; the minifying filter below
    // needs them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ++uploads_;
    return gpu;
}

}  // namespace engine
