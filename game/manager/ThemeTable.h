#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace Vantrel::Manager {

// One colour theme of the course: from `firstStage` on, until the next theme's first stage.
//   { "themes": [ { "name": "Night", "firstStage": 7,
//                   "set": { "Backdrop": { "color": [r, g, b, a], ... }, "ShaftWalls": { ... } },
//                   "materials": { "Material/GateFloor": { "color": [r, g, b, a], "emission": 0.2 } } } ] }
// "set" holds fields of scene components by their type, read through the type's own field list;
// a material's emission is 0 unless given.
struct StageTheme {
    struct MaterialLook {
        std::string path;
        glm::vec4 color{1.0f};
        float emission = 0.0f;
    };

    std::string name;
    int firstStage = 1;
    engine::Json set = engine::Json::object();
    std::vector<MaterialLook> materials;
};

// The themes of a table's JSON text, by first stage. Bad entries are logged with the file and
// their place and left out; a bad field of "set" is logged and skipped when applied.
std::vector<StageTheme> ReadThemeTable(std::string_view text, const std::string& file);

// The theme whose band holds `stage`: the last one starting at or before it, else the first;
// null for an empty table.
const StageTheme* ThemeForStage(const std::vector<StageTheme>& themes, int stage);

// Reads the fields `look` names into `target` through its type's field list; the errors name
// `file` and the field.
void ApplyFields(engine::Component& target, const engine::Json& look, const std::string& file);

}  // namespace Vantrel::Manager
