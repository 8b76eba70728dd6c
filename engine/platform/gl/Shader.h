#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

// A linked GLSL program with its uniforms looked up once by name.
class Shader {
public:
    // The sources have no #version line: ShaderSources::kPrelude goes before each.
    // Null, with the compiler's log in `error`, when a stage does not compile or link.
    static std::unique_ptr<Shader> Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                                         std::string& error);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void Use() const;
    void Set(const char* uniform, const glm::mat4& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec2& value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, int value);
    void Set(const char* uniform, std::span<const glm::vec4> values);  // an array from its first element

private:
    explicit Shader(unsigned program) : program_(program) {}
    int Location(const char* uniform);

    unsigned program_;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
