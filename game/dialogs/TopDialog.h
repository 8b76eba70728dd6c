/*
 * Declares the home screen's scene references and the methods that refresh its labels. OnCreate
 * sets the tutorial state first and then subscribes the four update methods to the profile, which
 * call by call rewrite one label each.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Vantrel::Dialogs {

// The home screen between runs: money, level and the three upgrades. Its labels follow
// the profile for as long as the dialog lives.
class TopDialog : public engine::Component {
public:
    // References may be left unset: the code checks a label or the power button before using it
    // and skips the step if it is missing.
    engine::Ref<engine::Text> currentMoney;
    engine::Ref<engine::SceneObject> buttonShop;
    engine::Ref<engine::SceneObject> buttonPowerLevel;
    engine::Ref<engine::SceneObject> buttonSpeedLevel;
    engine::Ref<engine::SceneObject> buttonEarningLevel;
    engine::Ref<engine::SceneObject> buttonVideoPower;
    engine::Ref<engine::SceneObject> buttonVideoSpeed;
    engine::Ref<engine::SceneObject> buttonVideoEarning;
    engine::Ref<engine::SceneObject> iconSlideDownToShoot;
    engine::Ref<engine::Image> tutorialArrow;
    engine::Ref<engine::Text> slideToShot;
    engine::Ref<engine::Text> textPowerLevel;
    // Shows the rate that Datas derives from the HP level, not the level number itself.
    engine::Ref<engine::Text> textSpeedLevel;
    // Shows the offline reward for the earning level, followed by "/m".
    engine::Ref<engine::Text> textEarningLevel;
    engine::Ref<engine::Text> currentLevel;

    // The power button stays hidden during the first play until the first power level-up.
    void SetTutorial();
    // The four update methods take no value and read the profile afresh, so they can be called at
    // any time and in any order; without a profile they leave the old text standing.
    void UpdateMoney();
    void UpdateLevelBall();
    void UpdateLevelHp();
    void UpdateLevelEarning();

    // A reference to be set from the scene needs an entry here as well as its declaration above.
    static void Fields(engine::FieldList<TopDialog>& f) {
        f.Add("currentMoney", &TopDialog::currentMoney);
        f.Add("buttonShop", &TopDialog::buttonShop);
        f.Add("buttonPowerLevel", &TopDialog::buttonPowerLevel);
        f.Add("buttonSpeedLevel", &TopDialog::buttonSpeedLevel);
        f.Add("buttonEarningLevel", &TopDialog::buttonEarningLevel);
        f.Add("buttonVideoPower", &TopDialog::buttonVideoPower);
        f.Add("buttonVideoSpeed", &TopDialog::buttonVideoSpeed);
        f.Add("buttonVideoEarning", &TopDialog::buttonVideoEarning);
        f.Add("iconSlideDownToShoot", &TopDialog::iconSlideDownToShoot);
        f.Add("tutorialArrow", &TopDialog::tutorialArrow);
        f.Add("slideToShot", &TopDialog::slideToShot);
        f.Add("textPowerLevel", &TopDialog::textPowerLevel);
        f.Add("textSpeedLevel", &TopDialog::textSpeedLevel);
        f.Add("textEarningLevel", &TopDialog::textEarningLevel);
        f.Add("currentLevel", &TopDialog::currentLevel);
    }

private:
    void OnCreate() override;
};

}  // namespace Vantrel::Dialogs
