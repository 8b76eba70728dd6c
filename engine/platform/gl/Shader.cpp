/*
 * Builds GLSL programs and feeds their uniforms. Build compiles both stages, links them and hands
 * out a Shader only when the link succeeded, so an existing Shader always has a usable program.
 * The Set overloads find the uniform through a cache of locations and write to whichever program
 * is in use, so Use has to be called before them.
 */
#include "engine/platform/gl/Shader.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/gl/Gl.h"
#include "engine/platform/gl/ShaderSources.h"

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL gives includes the closing null and is 0 for no log; keeping at least one byte
    // gives the call a buffer either way.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

// Passes the prelude and the source as two strings that GL joins, which puts the #version line
// first as GLSL demands. The compile status is not asked here; a failure shows when the program is
// linked.
GLuint Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    const char* const parts[] = {ShaderSources::kPrelude, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    return shader;
}

// Why a program did not link: a stage that did not compile, else the linker's own words.
std::string Failure(std::string_view name, GLuint vertex, GLuint fragment, GLuint program) {
    // The vertex stage is asked first, so when both fail only its log is reported.
    for (const auto& [shader, stage] : {std::pair{vertex, "vertex"}, std::pair{fragment, "fragment"}}) {
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok)
            return "shader \"" + std::string(name) + "\" (" + stage + ") does not compile: " + InfoLog(shader, false);
    }
    return "shader \"" + std::string(name) + "\" does not link: " + InfoLog(program, true);
}

}  // namespace

std::unique_ptr<Shader> Shader::Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                                      std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // One question per program, the link's: a browser answers each from its GPU process, so the
    // stages are asked about only when the link failed.
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) error = Failure(name, vertex, fragment, program);
    // Attached shaders are only marked here; GL frees them once the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // The constructor is private, so std::make_unique could not call it.
    if (ok) return std::unique_ptr<Shader>(new Shader(program));
    glDeleteProgram(program);
    return nullptr;
}

// Needs the OpenGL context that made the program to be current still.
Shader::~Shader() { glDeleteProgram(program_); }

void Shader::Use() const { glUseProgram(program_); }

int Shader::Location(const char* uniform) {
    auto found = locations_.find(uniform);
    if (found != locations_.end()) return found->second;
    const int location = glGetUniformLocation(program_, uniform);
    // A name the program does not have is cached as -1 too, and glUniform calls silently ignore
    // that location.
    locations_.emplace(uniform, location);
    return location;
}

void Shader::Set(const char* uniform, const glm::mat4& value) {
    // No transpose is needed, since glm stores matrices by column as OpenGL expects.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void Shader::Set(const char* uniform, const glm::vec4& value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void Shader::Set(const char* uniform, const glm::vec3& value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void Shader::Set(const char* uniform, const glm::vec2& value) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void Shader::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
// Also the way to point a sampler at its texture unit.
void Shader::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void Shader::Set(const char* uniform, std::span<const glm::vec4> values) {
    // Needs at least one value, as front() of an empty span is undefined.
    glUniform4fv(Location(uniform), static_cast<GLsizei>(values.size()), glm::value_ptr(values.front()));
}

}  // namespace engine
