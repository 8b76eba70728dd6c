/*
 * Reads models from JSON assets and works out where their parts stand and what colour they take.
 * FindModel looks in its cache and on a miss goes through LoadModel to ReadModel, which reads the
 * parts one by one and spreads rings into copies. Mistakes in the parts are gathered in one
 * LoadContext and logged at the end, so one bad part doesn't cost the model the others. PartMatrix
 * and PartColorValue then turn a stored part into a matrix and a colour, and keep no state.
 */
#include "engine/platform/gl/ModelLibrary.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    PartColor color;
};
constexpr std::array<NamedColor, 7> kColorNames = {{
    {"Material", PartColor::Material},
    {"MaterialShade", PartColor::MaterialShade},
    {"Skin", PartColor::Skin},
    {"Dark", PartColor::Dark},
    {"Metal", PartColor::Metal},
    {"Gold", PartColor::Gold},
    {"GoldLight", PartColor::GoldLight},
}};

std::optional<PartColor> ColorByName(std::string_view name) {
    for (const NamedColor& entry : kColorNames)
        if (entry.name == name) return entry.color;
    return std::nullopt;
}

// A missing key is no error and leaves `out` as the caller set it, so the defaults of ModelPart
// stand.
template <class V>
void ReadField(const Json& part, const char* key, V& out, LoadContext& context, const std::string& where) {
    if (!part.contains(key)) return;
    std::string expected;
    if (!FieldCodec<V>::Read(part[key], out, context, expected))
        context.Error(where + "/" + key, "\"" + std::string(key) + "\" must be " + expected + "; using the default");
}

std::optional<ModelPart> ReadPart(const Json& part, LoadContext& context, const std::string& where) {
    if (!part.is_object()) {
        context.Error(where, "a part must be a JSON object; leaving it out");
        return std::nullopt;
    }
    // A \"mesh\" that is missing, is not a string or names no primitive gives nullopt in each
    // case, so one message below covers all three.
    const auto mesh = part.contains("mesh") && part["mesh"].is_string()
                          ? PrimitiveByName(part["mesh"].get<std::string>())
                          : std::nullopt;
    if (!mesh) {
        context.Error(where + "/mesh",
                      "\"mesh\" must name a primitive (Cube, Sphere, Cylinder, Capsule, Plane, "
                      "Quad, SmallSphere, SmallCapsule); leaving the part out");
        return std::nullopt;
    }
    // The other members start from their defaults in ModelPart, and the reads below replace those
    // the file gives.
    ModelPart read{*mesh};
    ReadField(part, "joint", read.joint, context, where);
    ReadField(part, "rotation", read.rotation, context, where);
    ReadField(part, "offset", read.offset, context, where);
    ReadField(part, "scale", read.scale, context, where);
    ReadField(part, "swing", read.swing, context, where);
    if (part.contains("color")) {
        const auto color = part["color"].is_string() ? ColorByName(part["color"].get<std::string>()) : std::nullopt;
        if (color)
            read.color = *color;
        else
            context.Error(where + "/color",
                          "\"color\" must be Material, MaterialShade, Skin, Dark, Metal, Gold or "
                          "GoldLight; using Material");
    }
    return read;
}

// A ring's copies share the part's look and differ in their turn about z.
void AddRing(std::vector<ModelPart>& parts, const ModelPart& part, int count) {
    for (int i = 0; i < count; ++i) {
        ModelPart copy = part;
        // The turn is added to the part's own, and the first copy keeps it unchanged: a ring of 4
        // adds 0, 90, 180 and 270 degrees. The full 360 is never reached, so no copy lands on the
        // first.
        copy.rotation.z += 360.0f * static_cast<float>(i) / static_cast<float>(count);
        parts.push_back(copy);
    }
}

std::vector<ModelPart> LoadModel(std::string_view name) {
    // An empty name would otherwise ask for a file with no name in the Models folder.
    if (name.empty()) return {};
    const std::string path = "Models/" + std::string(name);
    // Any mesh name that is not a primitive is asked for here, so a missing file is no fault.
    const auto file = Resources::Locate(path, ".json");
    if (!file) return {};
    const auto text = Resources::ReadText(*file);
    return text ? ReadModel(*text, file->filename().string()) : std::vector<ModelPart>{};
}

}  // namespace

std::vector<ModelPart> ReadModel(std::string_view text, const std::string& file) {
    std::string error;
    const auto parsed = ParseJson(text, file, error);
    if (!parsed) {
        Log::Error(error + "; the model has no parts");
        return {};
    }
    LoadContext context;
    context.file = file;
    context.text = text;
    std::vector<ModelPart> parts;
    if (!parsed->is_object() || !parsed->contains("parts") || !(*parsed)["parts"].is_array()) {
        context.Error("/parts", "a model must be an object with an array \"parts\"; the model has no parts");
    } else {
        const Json& list = (*parsed)["parts"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The place is written as a path into the JSON, counted from 0: a bad colour in the
            // third part is reported at /parts/2/color.
            const std::string where = "/parts/" + std::to_string(i);
            const auto part = ReadPart(list[i], context, where);
            if (!part) continue;
            int ring = 1;
            ReadField(list[i], "ring", ring, context, where);
            // The lower bound also keeps AddRing from dropping the part, since a count of 0 would
            // add no copy at all.
            if (ring < 1 || ring > 360) {
                context.Error(where + "/ring",
                              "\"ring\" must be from 1 to 360, got " + std::to_string(ring) + "; using 1");
                ring = 1;
            }
            AddRing(parts, *part, ring);
        }
    }
    for (const std::string& line : context.errors) Log::Error(line);
    return parts;
}

std::span<const ModelPart> FindModel(std::string_view name) {
    // Kept for the program's life: the renderer keys what it works out about a model by its parts.
    static std::map<std::string, std::vector<ModelPart>, std::less<>> models;
    if (auto found = models.find(name); found != models.end()) return found->second;
    // An empty result is stored too, so a name without an asset is looked for on disk once. The
    // returned span stays valid because map nodes don't move when others are added and a stored
    // vector is not changed afterwards.
    return models.emplace(std::string(name), LoadModel(name)).first->second;
}
glm::mat4 PartMatrix(const ModelPart& part, const ModelPose& pose) {
    // The matrices apply to a vertex from right to left: it is scaled, moved by the offset, swung,
    // turned by the rotation, then carried to the joint.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), part.joint) * glm::mat4_cast(QuatFromEuler(part.rotation));
    if (pose.running && part.swing != 0.0f) {
        // With a swing of 45 the angle is 0 at cycle 0, 45 at 0.25, about 0 at 0.5 and -45 at
        // 0.75.
        const float angle = part.swing * std::sin(2.0f * std::numbers::pi_v<float> * pose.cycle);
        // This comes after the rotation and before the offset, so the part swings about the
        // joint's own turned x axis and not about the middle of its mesh.
        m = glm::rotate(m, glm::radians(angle), glm::vec3(1, 0, 0));
    }
    return glm::scale(glm::translate(m, part.offset), part.scale);
}

glm::vec4 PartColorValue(PartColor color, const glm::vec4& material) {
    switch (color) {
        case PartColor::Material: return material;
        // Only the colour is darkened; alpha stays, so the shade is as see-through as the
        // material.
        case PartColor::MaterialShade: return {glm::vec3(material) * 0.72f, material.a};
        case PartColor::Skin: return {1.0f, 0.82f, 0.66f, 1.0f};
        case PartColor::Dark: return {0.22f, 0.23f, 0.28f, 1.0f};
        case PartColor::Metal: return {0.78f, 0.81f, 0.86f, 1.0f};
        case PartColor::Gold: return {1.0f, 0.78f, 0.12f, 1.0f};
        case PartColor::GoldLight: return {1.0f, 0.93f, 0.55f, 1.0f};
    }
    // Reached only by a value that is none of the enumerators.
    return material;
}

}  // namespace engine
