#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/Backdrop.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ShaftWalls.h"

namespace Vantrel::Manager {

// Dresses the shaft, the course, the gates and the crowd in the colours of the stage's band,
// so the look moves on as the levels do. The run controller applies it as it builds a stage.
class ThemeManager : public engine::Component {
public:
    static constexpr const char* THEMES_PATH = "Themes/StageThemes";

    engine::Ref<engine::Backdrop> backdrop;      // set in the scene
    engine::Ref<engine::ShaftWalls> shaftWalls;  // set in the scene

    // Applies the theme of the band holding `stageNumber`; its name, or "" without a table.
    std::string Apply(int stageNumber);

    static void Fields(engine::FieldList<ThemeManager>& f) {
        f.Add("backdrop", &ThemeManager::backdrop);
        f.Add("shaftWalls", &ThemeManager::shaftWalls);
    }
};

}  // namespace Vantrel::Manager
