#pragma once
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/TextGraphic.h"

namespace Vantrel::Controller {
class PlayerController;
}

namespace Vantrel::Dialogs {

// The end of a run: whether the level was completed and the money earned, which the
// bonus gates broken in the goal area multiply. Its collect buttons pay it out.
class ResultDialog : public engine::Component {
public:
    static constexpr const char* SHOWER_PARTICLE_NAME = "particle_shower_best_distance";

    engine::Ref<engine::Text> result;
    engine::Ref<engine::Text> area;
    engine::Ref<engine::Text> bestDistance;
    engine::Ref<engine::Text> gotRewards;
    engine::Ref<engine::Text> reachedPerOfNextArea;
    engine::Ref<Controller::PlayerController> playerController;

    static void Fields(engine::FieldList<ResultDialog>& f) {
        f.Add("result", &ResultDialog::result);
        f.Add("area", &ResultDialog::area);
        f.Add("bestDistance", &ResultDialog::bestDistance);
        f.Add("gotRewards", &ResultDialog::gotRewards);
        f.Add("reachedPerOfNextArea", &ResultDialog::reachedPerOfNextArea);
    }

private:
    // Runs before the collect buttons below it are created, so they see the multiplied money.
    void OnCreate() override;
};

}  // namespace Vantrel::Dialogs
