#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Fields.h"

namespace engine {

// How a surface looks: a base colour, an optional texture (an image asset path) and a glow.
// Loaded from "Material/..." JSON files: { "color": [r, g, b, a], "texture": "Images/x", "emission": 0.2 }.
struct Material {
    std::string path;
    glm::vec4 color{1.0f};
    std::string texture;
    float emission = 0.0f;

    // The cached material of an asset path; a missing or bad file logs an error and gives
    // a plain grey material, so nothing downstream sees null.
    static std::shared_ptr<const Material> Load(std::string_view path);
    static std::shared_ptr<const Material> Default();
    // Gives the shared material of `path` a new colour and glow for everything that draws with
    // it, now and later (a level's colour theme); the file itself stays as it is.
    static void Restyle(std::string_view path, const glm::vec4& color, float emission);
};

using MaterialRef = std::shared_ptr<const Material>;

// In files a material is its asset path.
template <>
struct FieldCodec<MaterialRef> {
    static bool Read(const Json& j, MaterialRef& out, LoadContext&, std::string& expected);
    static Json Write(const MaterialRef& v, const SaveContext&);
    static void Clone(const MaterialRef& from, MaterialRef& to, const CloneMap&) { to = from; }
};

}  // namespace engine
