#pragma once

#include "engine/platform/gl/GlObject.h"

namespace engine {

// An off-screen picture to draw into: an RGBA8 colour texture, with a depth buffer
// when asked. Kept at one size until Resize changes it.
class RenderTarget {
  public:
    explicit RenderTarget(bool with_depth) : with_depth_(with_depth) {}

    // Makes (or remakes) the buffers when the size differs; false if the driver refuses.
    bool Resize(int width, int height);
    void Bind() const;
    GLuint framebuffer() const { return framebuffer_.get(); }
    GLuint texture() const { return colour_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    bool with_depth_;
    int width_ = 0;
    int height_ = 0;
    GlObject framebuffer_;
    GlObject colour_;
    GlObject depth_;
};

// The depth of the scene seen from the light, read with comparison for soft shadows.
class ShadowTarget {
  public:
    bool Resize(int size);
    void Bind() const;
    GLuint texture() const { return depth_.get(); }
    int size() const { return size_; }

  private:
    int size_ = 0;
    GlObject framebuffer_;
    GlObject depth_;
};

}  // namespace engine
