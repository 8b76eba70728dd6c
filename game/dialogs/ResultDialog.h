#pragma once
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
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
    static constexpr const char* FAILED_RIBBON = "Images/ribbon_failed";

    engine::Ref<engine::Text> result;
    engine::Ref<engine::Text> area;
    engine::Ref<engine::Text> bestDistance;
    engine::Ref<engine::Text> gotRewards;
    engine::Ref<engine::Text> reachedPerOfNextArea;
    engine::Ref<Controller::PlayerController> playerController;
    // The look: the ribbon behind the title and the glow of a win; with nothing to collect the
    // x5 button goes, the x1 button shows a way on in place of its amount, and a lost run's
    // amount panel goes too.
    engine::Ref<engine::Image> ribbon;
    engine::Ref<engine::SceneObject> videoCollectButton;
    engine::Ref<engine::SceneObject> collectAmount;
    engine::Ref<engine::SceneObject> collectContinue;
    engine::Ref<engine::SceneObject> rewardPanel;
    engine::Ref<engine::SceneObject> glow;
    // A lost run says why and how far it got, in the panel the reward leaves free.
    engine::Ref<engine::SceneObject> lostPanel;
    engine::Ref<engine::Text> lossReason;
    engine::Ref<engine::Text> lossReached;

    static void Fields(engine::FieldList<ResultDialog>& f) {
        f.Add("result", &ResultDialog::result);
        f.Add("area", &ResultDialog::area);
        f.Add("bestDistance", &ResultDialog::bestDistance);
        f.Add("gotRewards", &ResultDialog::gotRewards);
        f.Add("reachedPerOfNextArea", &ResultDialog::reachedPerOfNextArea);
        f.Add("ribbon", &ResultDialog::ribbon);
        f.Add("videoCollectButton", &ResultDialog::videoCollectButton);
        f.Add("collectAmount", &ResultDialog::collectAmount);
        f.Add("collectContinue", &ResultDialog::collectContinue);
        f.Add("rewardPanel", &ResultDialog::rewardPanel);
        f.Add("glow", &ResultDialog::glow);
        f.Add("lostPanel", &ResultDialog::lostPanel);
        f.Add("lossReason", &ResultDialog::lossReason);
        f.Add("lossReached", &ResultDialog::lossReached);
    }

private:
    // Runs before the collect buttons below it are created, so they see the multiplied money.
    void OnCreate() override;
    void ShowOutcome(bool won, bool anythingToCollect);
};

}  // namespace Vantrel::Dialogs
