/*
 * Turns theme JSON into a sorted list, picks the entry for a stage and writes an entry's fields
 * into a component. ReadThemeTable parses the text and hands each array element to ReadTheme,
 * which uses ReadMaterials and ReadValue; these collect their errors in one shared LoadContext,
 * logged together at the end. ThemeForStage depends on the order that ReadThemeTable leaves
 * behind. The "set" object is only stored while reading, and its fields are checked when
 * ApplyFields meets the actual component.
 */
#include "game/manager/ThemeTable.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonText.h"

namespace Vantrel::Manager {
namespace {

// A missing key is no error: `out` keeps what it held, which is how the defaults of StageTheme
// survive. A failed read adds an error but does not stop the caller, which still keeps its entry.
template <class V>
void ReadValue(const engine::Json& owner, const char* key, V& out, engine::LoadContext& context,
               const std::string& where) {
    if (!owner.contains(key)) return;
    std::string expected;
    if (!engine::FieldCodec<V>::Read(owner[key], out, context, expected))
        context.Error(where + "/" + key, "\"" + std::string(key) + "\" must be " + expected);
}

std::vector<StageTheme::MaterialLook> ReadMaterials(const engine::Json& list, engine::LoadContext& context,
                                                    const std::string& where) {
    std::vector<StageTheme::MaterialLook> looks;
    if (!list.is_object()) {
        context.Error(where, "\"materials\" must map material paths to { \"color\", \"emission\" }");
        return looks;
    }
    for (const auto& [path, look] : list.items()) {
        const std::string place = where + "/" + path;
        // The colour is required, while a look without "emission" passes and stays at 0.
        if (!look.is_object() || !look.contains("color")) {
            context.Error(place, "a material's look must be an object with a \"color\"");
            continue;
        }
        StageTheme::MaterialLook read{path};
        ReadValue(look, "color", read.color, context, place);
        ReadValue(look, "emission", read.emission, context, place);
        looks.push_back(read);
    }
    return looks;
}

// Only a missing or non-text name rejects the whole theme. A "set" or "materials" of the wrong
// kind costs just that part, and the theme is kept with it empty.
std::optional<StageTheme> ReadTheme(const engine::Json& entry, engine::LoadContext& context, const std::string& where) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
        context.Error(where, "a theme must be an object with a \"name\"; leaving it out");
        return std::nullopt;
    }
    StageTheme theme;
    theme.name = entry["name"].get<std::string>();
    ReadValue(entry, "firstStage", theme.firstStage, context, where);
    if (entry.contains("set")) {
        if (entry["set"].is_object())
            theme.set = entry["set"];
        else
            context.Error(where + "/set", "\"set\" must map component types to their fields");
    }
    if (entry.contains("materials")) theme.materials = ReadMaterials(entry["materials"], context, where + "/materials");
    return theme;
}

}  // namespace

std::vector<StageTheme> ReadThemeTable(std::string_view text, const std::string& file) {
    std::string error;
    const auto parsed = engine::ParseJson(text, file, error);
    if (!parsed) {
        engine::Log::Error(error + "; the course keeps the scene's colours");
        return {};
    }
    engine::LoadContext context;
    context.file = file;
    context.text = text;
    std::vector<StageTheme> themes;
    if (!parsed->is_object() || !parsed->contains("themes") || !(*parsed)["themes"].is_array()) {
        context.Error("/themes", "a theme table must be an object with an array \"themes\"");
    } else {
        const engine::Json& list = (*parsed)["themes"];
        // The index becomes part of the place in each error, so the third theme reports as
        // "/themes/2".
        for (std::size_t i = 0; i < list.size(); ++i)
            if (auto theme = ReadTheme(list[i], context, "/themes/" + std::to_string(i))) themes.push_back(*theme);
    }
    for (const std::string& line : context.errors) engine::Log::Error(line);
    // Stability matters for themes with the same first stage: they keep their file order, and
    // ThemeForStage then takes the later one.
    std::stable_sort(themes.begin(), themes.end(),
                     [](const StageTheme& a, const StageTheme& b) { return a.firstStage < b.firstStage; });
    return themes;
}

// Needs the list in ascending order, since the last match wins. With first stages 1, 4 and 7,
// stage 5 passes 1 and 4 and gets the second theme; stage 0 passes none and gets the first. The
// pointer leads into `themes`, so it is good only while that vector lives unchanged.
const StageTheme* ThemeForStage(const std::vector<StageTheme>& themes, int stage) {
    if (themes.empty()) return nullptr;
    const StageTheme* chosen = &themes.front();
    for (const StageTheme& theme : themes)
        if (theme.firstStage <= stage) chosen = &theme;
    return chosen;
}

// Each field stands alone: an unknown name or a rejected value is logged and the loop goes on, so
// the fields around it are still written. A component type the registry does not find is left
// untouched without a message.
void ApplyFields(engine::Component& target, const engine::Json& look, const std::string& file) {
    const engine::ComponentType* type = engine::ComponentRegistry::Instance().Find(target);
    if (!type || !look.is_object()) return;
    for (const auto& [name, value] : look.items()) {
        const engine::FieldInfo* field = type->Field(name);
        engine::LoadContext context;
        std::string expected;
        if (!field)
            engine::Log::Error(file + ": " + type->name + " has no field \"" + name + "\"");
        else if (!field->Read(target, value, context, expected))
            engine::Log::Error(file + ": " + type->name + " \"" + name + "\" must be " + expected);
    }
}

}  // namespace Vantrel::Manager
