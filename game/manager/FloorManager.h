#pragma once
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace Vantrel::Manager {

// Opens the home screen and marks the game ready at every scene start, and keeps the
// base lines of the block track: base line k lies at z = (k - 1) * ADD_POSITION_Z.
class FloorManager : public engine::Component {
public:
    static constexpr float DEFAULT_POSITION_Z = 0.0f;
    static constexpr float ADD_POSITION_Z = 100.0f;

    engine::Ref<engine::SceneObject> baseLine;  // template of one base line, set in the scene

    // Appends createNum base lines after those counted so far.
    void createBase(int createNum);
    // Hides the block row whose number is next in turn (wrapping to row 1).
    void deleteBlockRow();
    // Destroys the base line whose number is next in turn, and its checkpoint.
    void deleteBase();
    // The number of the first base line found; 0 when there is none.
    int getBase0num() const;

    int BaseLineNum() const { return baseLineNum; }

    static void Fields(engine::FieldList<FloorManager>& f) { f.Add("baseLine", &FloorManager::baseLine); }

private:
    void OnStart() override;

    int baseLineNum = 0;
    int blockRowCount = 1;
    int baseCount = 1;
};

}  // namespace Vantrel::Manager
