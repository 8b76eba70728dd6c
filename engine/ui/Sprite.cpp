/*
 * Resolves sprite references against the assets folder and remembers every outcome, failures
 * included, in one process-wide map. Load, LoadAll and Find go through Entry, which on the first
 * request for an image checks the PNG, reads the JSON sheet beside it if there is one, and stores
 * both as one SheetEntry. Later requests are answered from the map until ClearCache empties it.
 * The field codec at the end stores a sprite as its reference string and reads it back through
 * Load, so a field that names a missing image still reads successfully and writes the same string
 * again.
 */
#include "engine/ui/Sprite.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/JsonText.h"
#include "engine/ui/PngSize.h"

namespace engine {
namespace {
constexpr char kPartSeparator = '#';

// One image with the parts of its sheet, if it has one.
struct SheetEntry {
    SpriteRef whole;
    std::vector<SpriteRef> parts;
    bool hasSheet = false;
    std::unordered_map<std::string, SpriteRef> missingParts;  // so each is reported once
};

std::unordered_map<std::string, SheetEntry>& Cache() {
    static std::unordered_map<std::string, SheetEntry> cache;
    return cache;
}

std::filesystem::path AssetFile(std::string_view path, std::string_view extension) {
    std::filesystem::path file = Paths::AssetsFolder() / std::filesystem::path(path);
    // += appends to the file name as it stands, where replace_extension would cut at the last dot:
    // "Images/icon.v2" must become "icon.v2.png", not "icon.png".
    file += extension;
    return file;
}

bool ReadRect(const nlohmann::ordered_json& value, glm::ivec4& rect) {
    if (!value.is_array() || value.size() != 4) return false;
    for (int i = 0; i < 4; ++i) {
        if (!value[i].is_number_integer()) return false;
        rect[i] = value[i].get<int>();
    }
    // The corner may be at 0, but an empty width or height is refused. On failure rect may be half
    // filled, so the caller drops the part.
    return rect.x >= 0 && rect.y >= 0 && rect.z > 0 && rect.w > 0;
}

bool InsideTexture(const glm::ivec4& rect, glm::ivec2 textureSize) {
    if (textureSize == glm::ivec2(0)) return true;  // unknown size: the renderer checks
    // The far edge may touch the border: in an image 64 wide, x 48 with width 16 reaches 64 and
    // passes, x 49 reaches 65 and fails.
    return rect.x + rect.z <= textureSize.x && rect.y + rect.w <= textureSize.y;
}

void ReadSheet(const std::filesystem::path& sheetFile, const Sprite& whole, std::vector<SpriteRef>& parts) {
    const std::string where = sheetFile.string();
    std::ifstream in(sheetFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const auto parsed = ParseJson<nlohmann::ordered_json>(text.str(), where, error);
    if (!parsed) {
        Log::Error(error);
        // parts stays empty while the entry still counts as having a sheet, so LoadAll then gives
        // no sprites rather than the whole image.
        return;
    }
    const auto& sheet = *parsed;
    if (!sheet.is_object() || !sheet.contains("sprites") || !sheet["sprites"].is_object()) {
        Log::Error(where + ": expected { \"sprites\": { \"name\": [x, y, width, height] } }");
        return;
    }
    for (const auto& [name, value] : sheet["sprites"].items()) {
        // The copy brings the path, file and texture size of the whole image; the name, the flag
        // and the rectangle are replaced below.
        auto part = std::make_shared<Sprite>(whole);
        part->name = name;
        part->sheetPart = true;
        if (!ReadRect(value, part->rect)) {
            Log::Error(where + ": sprite \"" + name + "\" must be [x, y, width, height] in whole pixels, got " +
                       value.dump());
            // A bad part is dropped alone; the rest of the sheet still loads.
            continue;
        }
        if (!InsideTexture(part->rect, whole.textureSize)) {
            Log::Error(where + ": sprite \"" + name + "\" " + value.dump() + " reaches outside the " +
                       std::to_string(whole.textureSize.x) + "x" + std::to_string(whole.textureSize.y) + " image");
            continue;
        }
        parts.push_back(std::move(part));
    }
}

SheetEntry& Entry(std::string_view path) {
    const std::filesystem::path image = AssetFile(path, ".png");
    auto& cache = Cache();
    if (auto found = cache.find(image.string()); found != cache.end()) return found->second;

    auto whole = std::make_shared<Sprite>();
    whole->path = std::string(path);
    whole->name = std::filesystem::path(path).filename().string();
    if (std::filesystem::is_regular_file(image)) {
        // Set even if the header then proves unreadable: such a sprite is not empty, but its rect
        // and textureSize stay zero.
        whole->file = image;
        if (auto size = ReadPngSize(image)) {
            whole->textureSize = *size;
            whole->rect = {0, 0, size->x, size->y};
        } else {
            Log::Error(image.string() + ": not a readable PNG image (no IHDR header)");
        }
    } else {
        Log::Error("sprite \"" + whole->path + "\": no such image (expected " + image.string() + ")");
    }

    SheetEntry entry;
    const std::filesystem::path sheetFile = AssetFile(path, ".json");
    entry.hasSheet = std::filesystem::is_regular_file(sheetFile);
    // Must come before whole is moved away below, since each part is copied from it.
    if (entry.hasSheet) ReadSheet(sheetFile, *whole, entry.parts);
    entry.whole = std::move(whole);
    // References to unordered_map elements survive later insertions, so the returned entry stays
    // valid until ClearCache.
    return cache.emplace(image.string(), std::move(entry)).first->second;
}
}  // namespace

std::string Sprite::Reference() const { return sheetPart ? path + kPartSeparator + name : path; }

SpriteRef Sprite::Load(std::string_view reference) {
    const auto separator = reference.find(kPartSeparator);
    // Only the first '#' splits: "Images/icons#coin" gives "Images/icons" and "coin". Without one,
    // substr(0, npos) is the full string.
    SheetEntry& entry = Entry(reference.substr(0, separator));
    if (separator == std::string_view::npos) return entry.whole;

    const std::string name(reference.substr(separator + 1));
    for (const SpriteRef& part : entry.parts)
        if (part->name == name) return part;
    // operator[] makes a null slot on the first request, which marks the name as not yet reported.
    auto& missing = entry.missingParts[name];
    if (!missing) {
        Log::Error("sprite \"" + std::string(reference) + "\": the sheet has no sprite named \"" + name + "\"");
        // file stays empty, so this draws nothing, but path, name and sheetPart are kept so that
        // Reference gives back the string asked for.
        auto empty = std::make_shared<Sprite>();
        empty->path = entry.whole->path;
        empty->name = name;
        empty->sheetPart = true;
        missing = std::move(empty);
    }
    return missing;
}

std::vector<SpriteRef> Sprite::LoadAll(std::string_view path) {
    const SheetEntry& entry = Entry(path);
    if (entry.hasSheet) return entry.parts;
    if (entry.whole->IsEmpty()) return {};
    return {entry.whole};
}

// Unlike Load, a name that isn't there is not logged. A plain image is found under its own file
// name.
SpriteRef Sprite::Find(std::string_view path, std::string_view name) {
    for (const SpriteRef& sprite : LoadAll(path))
        if (sprite->name == name) return sprite;
    return nullptr;
}

// Sprites already handed out live on through their shared pointers.
void Sprite::ClearCache() { Cache().clear(); }

std::vector<std::filesystem::path> Sprite::LoadedFiles() {
    std::vector<std::filesystem::path> files;
    // Parts need no look of their own, as they share the file of their whole image.
    for (const auto& [image, entry] : Cache())
        if (!entry.whole->IsEmpty()) files.push_back(entry.whole->file);
    return files;
}

// On failure out is left as it was, and expected tells the caller what would have been accepted.
bool FieldCodec<SpriteRef>::Read(const Json& j, SpriteRef& out, LoadContext&, std::string& expected) {
    expected = "the path of an image asset (\"Images/x\" or \"Images/sheet#part\"), or null";
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return false;
    out = Sprite::Load(j.get_ref<const std::string&>());
    return true;
}

Json FieldCodec<SpriteRef>::Write(const SpriteRef& v, const SaveContext&) {
    if (!v) return nullptr;
    return v->Reference();
}

}  // namespace engine
