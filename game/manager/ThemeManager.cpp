/*
 * Restyles two scene components and a set of materials for a stage number. Apply gets the parsed
 * table from Themes(), lets ThemeForStage choose an entry, then writes its component fields and
 * after them its material looks. A table stays cached until the process ends, so edits to a file
 * already read are not picked up.
 */
#include "game/manager/ThemeManager.h"

#include <array>
#include <map>
#include <utility>

#include "engine/scene/Material.h"
#include "engine/scene/Resources.h"
#include "game/manager/ThemeTable.h"

namespace Vantrel::Manager {
namespace {

struct LoadedThemes {
    std::string file;
    std::vector<StageTheme> themes;
};

// Read once for each assets folder a run looks in.
const LoadedThemes& Themes() {
    static std::map<std::string, LoadedThemes> byFile;
    const auto file = engine::Resources::Locate(ThemeManager::THEMES_PATH, ".json");
    // When no file is located the bare path becomes the key, so that result is cached too, apart
    // from any file located later.
    const std::string key = file ? file->string() : std::string(ThemeManager::THEMES_PATH);
    if (auto found = byFile.find(key); found != byFile.end()) return found->second;
    LoadedThemes read;
    read.file = file ? file->filename().string() : key + ".json";
    if (auto text = engine::Resources::LoadText(ThemeManager::THEMES_PATH))
        read.themes = ReadThemeTable(*text, read.file);
    // Map entries keep their address as others are added, so references returned earlier stay
    // valid.
    return byFile.emplace(key, std::move(read)).first->second;
}

}  // namespace

std::string ThemeManager::Apply(int stageNumber) {
    const LoadedThemes& loaded = Themes();
    const StageTheme* theme = ThemeForStage(loaded.themes, stageNumber);
    if (!theme) return "";
    const std::array<std::pair<const char*, engine::Component*>, 2> targets = {{
        {"Backdrop", backdrop.Get()},
        {"ShaftWalls", shaftWalls.Get()},
    }};
    // A reference left unset or a type absent from "set" is passed over without a log line.
    for (const auto& [type, target] : targets)
        if (target && theme->set.contains(type)) ApplyFields(*target, theme->set[type], loaded.file);
    for (const StageTheme::MaterialLook& look : theme->materials)
        engine::Material::Restyle(look.path, look.color, look.emission);
    return theme->name;
}

}  // namespace Vantrel::Manager
