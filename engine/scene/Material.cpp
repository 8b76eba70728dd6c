/*
 * Reads each material file once per path and hands out the same shared object from then on. Load
 * and Restyle both go through LoadShared, whose cache ties them together. A missing or broken file
 * ends in a grey material that is cached like a good one, so its error is logged once. The codec
 * stores a material as its path and reads it back through Load.
 */
#include "engine/scene/Material.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Resources.h"

namespace engine {

std::shared_ptr<const Material> Material::Default() {
    static auto material = std::make_shared<const Material>(Material{"", glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), "", 0.0f});
    return material;
}

namespace {
// Held writable, handed out read-only: only a restyle changes a loaded material.
std::shared_ptr<Material> LoadShared(std::string_view path);
}  // namespace

std::shared_ptr<const Material> Material::Load(std::string_view path) { return LoadShared(path); }

// Writes into the cached object itself, so holders of a MaterialRef see the change without loading
// again. A path not loaded yet is loaded first, and a later Load returns the restyled object.
void Material::Restyle(std::string_view path, const glm::vec4& color, float emission) {
    const auto material = LoadShared(path);
    material->color = color;
    material->emission = emission;
}

namespace {
std::shared_ptr<Material> LoadShared(std::string_view path) {
    static std::unordered_map<std::string, std::shared_ptr<Material>> cache;
    const std::string key(path);
    if (auto found = cache.find(key); found != cache.end()) return found->second;

    // A copy of the grey default, so a key the file leaves out keeps its grey value and the shared
    // default stays untouched.
    auto material = std::make_shared<Material>(*Material::Default());
    material->path = key;
    auto file = Resources::Locate(path, ".json");
    auto text = file ? Resources::ReadText(*file) : std::nullopt;
    std::string error;
    const auto parsed = text ? ParseJson(*text, file->string(), error) : std::nullopt;
    // Tested before `parsed`, which is also empty when there was no text to parse.
    if (!text) {
        Log::Error("material \"" + key + "\": no such file (expected " + key + ".json); using grey");
    } else if (!parsed) {
        Log::Error(error + "; using grey");
    } else {
        const Json& j = *parsed;
        LoadContext context;
        std::string expected;
        const auto where = file->filename().string();
        if (!j.is_object()) {
            Log::Error(where + ": a material must be a JSON object; using grey");
        } else {
            if (j.contains("color") && !FieldCodec<glm::vec4>::Read(j["color"], material->color, context, expected))
                Log::Error(where + ": \"color\" must be " + expected);
            if (j.contains("texture") &&
                !FieldCodec<std::string>::Read(j["texture"], material->texture, context, expected))
                Log::Error(where + ": \"texture\" must be " + expected);
            if (j.contains("emission") &&
                !FieldCodec<float>::Read(j["emission"], material->emission, context, expected))
                Log::Error(where + ": \"emission\" must be " + expected);
        }
    }
    return cache.emplace(key, std::move(material)).first->second;
}
}  // namespace

// A string succeeds even when its file is missing, since Load then gives grey; null leaves the
// reference empty, and MeshRenderer::GetMaterial falls back to the default.
bool FieldCodec<MaterialRef>::Read(const Json& j, MaterialRef& out, LoadContext&, std::string& expected) {
    expected = "the path of a material asset, or null";
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return false;
    out = Material::Load(j.get<std::string>());
    return true;
}

Json FieldCodec<MaterialRef>::Write(const MaterialRef& v, const SaveContext&) {
    if (!v) return nullptr;
    return v->path;
}

}  // namespace engine
