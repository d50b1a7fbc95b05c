/*
 * Makes and deletes OpenGL objects through the call that suits their kind, so the owning wrapper
 * can treat them alike. Make hands back a wrapper owning the new name; Reset, which the destructor
 * and move assignment also run, deletes it and leaves the wrapper empty. Both need a current
 * context.
 */
#include "engine/platform/gl/GlObject.h"

namespace engine {

GlObject GlObject::Make(GlKind kind) {
    GLuint name = 0;
    switch (kind) {
        case GlKind::Buffer:
            glGenBuffers(1, &name);
            break;
        case GlKind::Texture:
            glGenTextures(1, &name);
            break;
        case GlKind::Framebuffer:
            glGenFramebuffers(1, &name);
            break;
        case GlKind::Renderbuffer:
            glGenRenderbuffers(1, &name);
            break;
        case GlKind::VertexArray:
            glGenVertexArrays(1, &name);
            break;
        case GlKind::Program:
            name = glCreateProgram();
            break;
        case GlKind::Shader:
            break;  // a shader needs its stage: glCreateShader, then wrap it
    }
    // For Shader the name is still 0 here, so the result is empty and tests false.
    return GlObject(kind, name);
}

void GlObject::Reset() {
    if (name_ == 0) return;
    switch (kind_) {
        case GlKind::Buffer:
            glDeleteBuffers(1, &name_);
            break;
        case GlKind::Texture:
            glDeleteTextures(1, &name_);
            break;
        case GlKind::Framebuffer:
            glDeleteFramebuffers(1, &name_);
            break;
        case GlKind::Renderbuffer:
            glDeleteRenderbuffers(1, &name_);
            break;
        case GlKind::VertexArray:
            glDeleteVertexArrays(1, &name_);
            break;
        case GlKind::Program:
            glDeleteProgram(name_);
            break;
        case GlKind::Shader:
            glDeleteShader(name_);
            break;
    }
    // Zero marks the wrapper empty, so a second Reset deletes nothing.
    name_ = 0;
}

}  // namespace engine
