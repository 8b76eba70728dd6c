#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Fields.h"

namespace engine {

struct Sprite;
using SpriteRef = std::shared_ptr<const Sprite>;

// An image asset by path ("Images/button_positive" -> assets/Images/button_positive.png), or
// one named part of a sprite sheet: a JSON file beside the image,
//   Images/icons.json = { "sprites": { "coin": [x, y, width, height], ... } }
// in pixels from the image's top left, referred to as "Images/icons#coin".
// Only the path and the rectangle live here; the renderer decodes the pixels.
struct Sprite {
    std::string path;            // the asset path, without extension
    std::string name;            // the part of the sheet; the file's own name for a whole image
    std::filesystem::path file;  // the PNG; empty when the image is missing
    glm::ivec4 rect{0};          // x, y, width, height; the whole image unless a sheet part
    glm::ivec2 textureSize{0};   // of the whole PNG; zero when its header could not be read
    bool sheetPart = false;

    // A missing image gives an empty sprite, which draws nothing.
    bool IsEmpty() const { return file.empty(); }
    // How files and Load name this sprite: "path" or "path#name".
    std::string Reference() const;

    // The cached sprite of "path" or "path#name". A missing image or part logs an error
    // (once) and gives an empty sprite, never null.
    static SpriteRef Load(std::string_view reference);
    // The parts of the sheet at `path`, in file order; a plain image gives itself alone,
    // a missing one nothing.
    static std::vector<SpriteRef> LoadAll(std::string_view path);
    // The first of LoadAll(path) named `name`, or null.
    static SpriteRef Find(std::string_view path, std::string_view name);
    // Forgets every cached sprite (tests that swap the assets folder, reloads).
    static void ClearCache();
    // The image file of every sprite loaded so far, each once: what the scenes at hand draw from.
    static std::vector<std::filesystem::path> LoadedFiles();
};

// In files a sprite is its reference string, or null for none.
template <>
struct FieldCodec<SpriteRef> {
    static bool Read(const Json& j, SpriteRef& out, LoadContext&, std::string& expected);
    static Json Write(const SpriteRef& v, const SaveContext&);
    static void Clone(const SpriteRef& from, SpriteRef& to, const CloneMap&) { to = from; }
};

}  // namespace engine
