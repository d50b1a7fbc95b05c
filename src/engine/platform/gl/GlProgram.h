#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/platform/gl/GlObject.h"
#include "engine/platform/gl/ShaderSource.h"

namespace engine {

// A linked vertex and fragment program with its uniform locations looked up once.
class GlProgram {
  public:
    // Compiles and links; on failure gives none and `error` holds the driver's log.
    static std::optional<GlProgram> Build(const ShaderText& text, GlslDialect dialect, std::string& error);

    GLuint id() const { return program_.get(); }
    void Use() const { glUseProgram(program_.get()); }

    // Setters for the program in use; a name the program lacks is ignored.
    void Set(std::string_view name, int value);
    void Set(std::string_view name, float value);
    void Set(std::string_view name, const Vec2& value);
    void Set(std::string_view name, const Vec3& value);
    void Set(std::string_view name, const Vec4& value);
    void Set(std::string_view name, const glm::mat3& value);
    void Set(std::string_view name, const Mat4& value);

  private:
    GLint Location(std::string_view name);

    GlObject program_;
    std::unordered_map<std::string, GLint> locations_;
};

// Compiles one stage; 0 and the log in `error` when it fails.
GlObject CompileShader(GLenum stage, const std::string& source, std::string& error);

}  // namespace engine
