#pragma once
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace Vantrel::Controller {

// Opens the shaft out round the goal area: the side walls end `wallsEndAbove` over this object,
// so the pulled-back, turned goal camera sees the bonus ladder and the basin, not a wall's face.
class ShaftOpening : public engine::Component {
public:
    float wallsEndAbove = 10.0f;

    static void Fields(engine::FieldList<ShaftOpening>& f) { f.Add("wallsEndAbove", &ShaftOpening::wallsEndAbove); }

private:
    void OnStart() override;
};

}  // namespace Vantrel::Controller
