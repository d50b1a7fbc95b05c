/*
 * Allocates the off-screen buffers that are drawn into first and sampled as textures later: a
 * colour picture and a depth-only shadow map. When Resize has to build, it makes new GL objects,
 * attaches them, checks the result and ends with framebuffer 0 bound, so Bind must follow before
 * drawing. A failed build drops the framebuffer and zeroes the size, so the next Resize tries
 * again.
 */
#include "engine/platform/gl/RenderTarget.h"

namespace engine {

bool RenderTarget::Resize(int width, int height) {
    if (width == width_ && height == height_ && framebuffer_) return true;
    width_ = width;
    height_ = height;
    framebuffer_ = GlObject::Make(GlKind::Framebuffer);
    colour_ = GlObject::Make(GlKind::Texture);
    glBindTexture(GL_TEXTURE_2D, colour_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There is just level 0 here. GL's default minifying filter expects mipmaps, and without this
    // line the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.get(), 0);
    if (with_depth_) {
        depth_ = GlObject::Make(GlKind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        framebuffer_.Reset();
        width_ = height_ = 0;
    }
    return complete;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    // The viewport is context state, not part of the framebuffer, so it has to change along with
    // the binding.
    glViewport(0, 0, width_, height_);
}

bool ShadowTarget::Resize(int size) {
    if (size == size_ && framebuffer_) return true;
    size_ = size;
    framebuffer_ = GlObject::Make(GlKind::Framebuffer);
    depth_ = GlObject::Make(GlKind::Texture);
    glBindTexture(GL_TEXTURE_2D, depth_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups through a shadow sampler return the outcome of a comparison instead of the depth:
    // with LEQUAL, a reference of 0.4 against a stored 0.5 passes and counts as lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.get(), 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are both turned off; some GL
    // versions call the framebuffer incomplete otherwise.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        framebuffer_.Reset();
        size_ = 0;
    }
    return complete;
}

void ShadowTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, size_, size_);
}

}  // namespace engine
