#pragma once

// WebGL 2 is OpenGL ES 3.0; the desktop loads the same entry points through libepoxy.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <utility>

namespace engine {

// What kind of OpenGL object a GlObject names, so it is deleted the right way.
enum class GlKind { Buffer, Texture, Framebuffer, Renderbuffer, VertexArray, Program, Shader };

// Owns one OpenGL object name and deletes it when it goes. Needs the context that
// made it to be current when it is destroyed.
class GlObject {
  public:
    GlObject() = default;
    GlObject(GlKind kind, GLuint name) : kind_(kind), name_(name) {}
    ~GlObject() { Reset(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    GlObject(GlObject&& other) noexcept : kind_(other.kind_), name_(std::exchange(other.name_, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            Reset();
            kind_ = other.kind_;
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }

    // A fresh object of that kind (programs and shaders are made by their own calls).
    static GlObject Make(GlKind kind);

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset();

  private:
    GlKind kind_ = GlKind::Buffer;
    GLuint name_ = 0;
};

}  // namespace engine
