#pragma once
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace engine {

// Lays its active children out in a row centred on its own rectangle, `spacing` apart (the
// x of each child's anchored position), so hiding one closes the row instead of leaving a gap.
class CentredRow : public Component {
public:
    float spacing = 100.0f;

    void OnUpdate() override;

    static void Fields(FieldList<CentredRow>& f) { f.Add("spacing", &CentredRow::spacing); }
};

}  // namespace engine
