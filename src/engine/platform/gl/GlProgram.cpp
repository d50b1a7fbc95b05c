/*
 * Turns a pair of shader texts into a linked program and feeds its uniforms. Build compiles both
 * stages, links them and reports the first failure through its error string, with the shader's
 * name and stage in front. After that each Set finds its uniform through Location, which remembers
 * the answers per program, and writes to the program currently bound, so Use must come before Set.
 */
#include "engine/platform/gl/GlProgram.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine {

namespace {
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so a length of 0 still leaves a terminated, empty string to
    // return.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}
std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}
}  // namespace

GlObject CompileShader(GLenum stage, const std::string& source, std::string& error) {
    GlObject shader(GlKind::Shader, glCreateShader(stage));
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log is read before the return, since leaving the scope deletes the shader.
        error = ShaderLog(shader.get());
        return {};
    }
    return shader;
}

std::optional<GlProgram> GlProgram::Build(const ShaderText& text, GlslDialect dialect, std::string& error) {
    std::string stage_error;
    GlObject vs = CompileShader(GL_VERTEX_SHADER, ComposeShader(dialect, text.vertex), stage_error);
    if (!vs) {
        error = std::string(text.name) + " vertex shader: " + stage_error;
        return std::nullopt;
    }
    GlObject fs = CompileShader(GL_FRAGMENT_SHADER, ComposeShader(dialect, text.fragment), stage_error);
    if (!fs) {
        error = std::string(text.name) + " fragment shader: " + stage_error;
        return std::nullopt;
    }
    GlProgram program;
    program.program_ = GlObject::Make(GlKind::Program);
    glAttachShader(program.id(), vs.get());
    glAttachShader(program.id(), fs.get());
    glLinkProgram(program.id());
    // Once linked, the program no longer needs its stages. A shader deleted while attached lingers
    // until it is detached, so detaching lets vs and fs free theirs on return.
    glDetachShader(program.id(), vs.get());
    glDetachShader(program.id(), fs.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(text.name) + " program: " + ProgramLog(program.id());
        return std::nullopt;
    }
    return program;
}

GLint GlProgram::Location(std::string_view name) {
    auto it = locations_.find(std::string(name));
    if (it != locations_.end()) return it->second;
    const std::string key(name);
    const GLint location = glGetUniformLocation(program_.get(), key.c_str());
    // A missing uniform's -1 is stored too, so the driver is asked once per name, found or not.
    locations_.emplace(key, location);
    return location;
}

void GlProgram::Set(std::string_view name, int value) {
    // -1 means the program has no active uniform of that name, perhaps because the linker dropped
    // an unused one.
    if (const GLint at = Location(name); at >= 0) glUniform1i(at, value);
}
void GlProgram::Set(std::string_view name, float value) {
    if (const GLint at = Location(name); at >= 0) glUniform1f(at, value);
}
void GlProgram::Set(std::string_view name, const Vec2& value) {
    if (const GLint at = Location(name); at >= 0) glUniform2fv(at, 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const Vec3& value) {
    if (const GLint at = Location(name); at >= 0) glUniform3fv(at, 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const Vec4& value) {
    if (const GLint at = Location(name); at >= 0) glUniform4fv(at, 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const glm::mat3& value) {
    // GL_FALSE keeps glm's column-major order, which is what OpenGL expects.
    if (const GLint at = Location(name); at >= 0) glUniformMatrix3fv(at, 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const Mat4& value) {
    if (const GLint at = Location(name); at >= 0) glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
