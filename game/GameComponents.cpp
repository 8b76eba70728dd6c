/*
 * Enters the game's component classes in the engine's ComponentRegistry, each under a string name.
 * RegisterGameComponents does all the work in a single pass, and later calls return at once. The
 * headers above are needed because each class is passed to Register as a template argument. The
 * names are written out by hand rather than taken from the types, so class and string have to be
 * kept in step here.
 */
#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/controller/AutoRotate.h"
#include "game/controller/BlockHeat.h"
#include "game/controller/CalculateGateController.h"
#include "game/controller/ChainSawController.h"
#include "game/controller/CoinController.h"
#include "game/controller/FallHumanController.h"
#include "game/controller/GateController.h"
#include "game/controller/GoalController.h"
#include "game/controller/GoalHeap.h"
#include "game/controller/PendulumController.h"
#include "game/controller/PlayerController.h"
#include "game/controller/ShaftOpening.h"
#include "game/manager/DialogManager.h"
#include "game/manager/FloorManager.h"
#include "game/manager/MoneyManager.h"
#include "game/manager/PlayerDataManager.h"
#include "game/manager/SceneManager.h"
#include "game/manager/SoundManager.h"
#include "game/manager/ThemeManager.h"
#include "game/model/Player.h"
// dialogs, buttons and labels
#include "game/dialogs/ResultDialog.h"
#include "game/dialogs/ResumeDialog.h"
#include "game/dialogs/TopDialog.h"
#include "game/extensions/ObservableLongPointerDownTrigger.h"
#include "game/extensions/ObservableShortPointerDownTrigger.h"
#include "game/services/LocalizeRichText.h"
#include "game/services/LocalizeText.h"
#include "game/ui/ButtonCollect.h"
#include "game/ui/ButtonResumeCollect.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/ButtonUpgradeEarning.h"
#include "game/ui/ButtonUpgradePower.h"
#include "game/ui/ButtonUpgradeSpeed.h"
#include "game/ui/ButtonUpgradeVideoEarning.h"
#include "game/ui/ButtonUpgradeVideoPower.h"
#include "game/ui/ButtonUpgradeVideoSpeed.h"
#include "game/ui/ButtonVibration.h"
#include "game/ui/ButtonVideResumeCollect.h"
#include "game/ui/ButtonVideoCollect.h"
#include "game/ui/CoinFlight.h"
#include "game/ui/RunHud.h"
#include "game/ui/SaveWatch.h"
// track builder, fire countdown and showroom
#include "game/manager/BallManager.h"
#include "game/manager/BlockManager.h"
#include "game/manager/BlockRowManager.h"
#include "game/manager/CountdownClock.h"
#include "game/manager/TimeManager.h"
#include "game/ui/Showroom.h"
#include "game/util/ObjectPool.h"

namespace Vantrel {

// Registration is an explicit call rather than a side effect of static objects, so it does not
// depend on the order in which source files are initialised.
void RegisterGameComponents() {
    // Lives as long as the process and is not reset here, so the list runs once however many
    // callers there are.
    static bool registered = false;
    if (registered) return;
    // Set before the first Register, so a call made from within the registrations would return at
    // once instead of starting the list again.
    registered = true;
    // Bound by reference, so the entries go into the shared registry and not into a copy.
    auto& registry = engine::ComponentRegistry::Instance();

    // controller/
    registry.Register<AutoRotate>("AutoRotate");
    // The type carries its namespace but the string does not: Controller::BlockHeat is plain
    // "BlockHeat". Two classes with the same short name in different namespaces would therefore
    // claim the same string.
    registry.Register<Controller::BlockHeat>("BlockHeat");
    registry.Register<Controller::CalculateGateController>("CalculateGateController");
    registry.Register<Controller::ChainSawController>("ChainSawController");
    // Named without Controller::, unlike its neighbours, so lookup from Vantrel has to find it
    // outside that namespace; GoalController and AutoRotate are the same.
    registry.Register<CoinController>("CoinController");
    registry.Register<Controller::FallHumanController>("FallHumanController");
    registry.Register<Controller::ShaftOpening>("ShaftOpening");
    registry.Register<Controller::GoalHeap>("GoalHeap");
    registry.Register<Controller::GateController>("GateController");
    registry.Register<GoalController>("GoalController");
    registry.Register<Controller::PendulumController>("PendulumController");
    registry.Register<Controller::PlayerController>("PlayerController");

    // manager/
    registry.Register<Manager::DialogManager>("DialogManager");
    registry.Register<Manager::FloorManager>("FloorManager");
    registry.Register<Manager::ThemeManager>("ThemeManager");
    // Comes from UI although it stands among the managers. The groups only order the list and do
    // not enter the registered name.
    registry.Register<UI::CoinFlight>("CoinFlight");
    registry.Register<Manager::MoneyManager>("MoneyManager");
    registry.Register<Manager::PlayerDataManager>("PlayerDataManager");
    registry.Register<Manager::SceneManager>("SceneManager");
    registry.Register<Manager::SoundManager>("SoundManager");

    // model/
    registry.Register<Model::Player>("Player");

    // track builder, fire countdown and showroom
    registry.Register<Manager::BallManager>("BallManager");
    registry.Register<Manager::BlockManager>("BlockManager");
    registry.Register<Manager::BlockRowManager>("BlockRowManager");
    registry.Register<Manager::CountdownClock>("CountdownClock");
    registry.Register<Manager::TimeManager>("TimeManager");
    // Unqualified although its header is in game/ui, whose other classes here are in UI.
    registry.Register<Showroom>("Showroom");
    registry.Register<Util::ObjectPool>("ObjectPool");

    // dialogs, buttons and labels
    registry.Register<Dialogs::TopDialog>("TopDialog");
    registry.Register<Dialogs::ResultDialog>("ResultDialog");
    registry.Register<Dialogs::ResumeDialog>("ResumeDialog");
    // The three upgrade buttons and their three Video counterparts are separate classes, so each
    // needs a line of its own.
    registry.Register<UI::ButtonUpgradePower>("ButtonUpgradePower");
    registry.Register<UI::ButtonUpgradeSpeed>("ButtonUpgradeSpeed");
    registry.Register<UI::ButtonUpgradeEarning>("ButtonUpgradeEarning");
    registry.Register<UI::ButtonUpgradeVideoPower>("ButtonUpgradeVideoPower");
    registry.Register<UI::ButtonUpgradeVideoSpeed>("ButtonUpgradeVideoSpeed");
    registry.Register<UI::ButtonUpgradeVideoEarning>("ButtonUpgradeVideoEarning");
    registry.Register<UI::ButtonCollect>("ButtonCollect");
    registry.Register<UI::ButtonVideoCollect>("ButtonVideoCollect");
    registry.Register<UI::ButtonResumeCollect>("ButtonResumeCollect");
    // "Vide" is spelled the same in the header, the class and the string. Changing the class name
    // alone would leave the registered name as it is.
    registry.Register<UI::ButtonVideResumeCollect>("ButtonVideResumeCollect");
    registry.Register<UI::ButtonSound>("ButtonSound");
    registry.Register<UI::ButtonVibration>("ButtonVibration");
    registry.Register<UI::RunHud>("RunHud");
    registry.Register<UI::SaveWatch>("SaveWatch");
    // The localize classes are in UI while their headers are in game/services, so the folder does
    // not tell the namespace.
    registry.Register<UI::LocalizeText>("LocalizeText");
    registry.Register<UI::LocalizeRichText>("LocalizeRichText");
    registry.Register<Extensions::ObservableShortPointerDownTrigger>("ObservableShortPointerDownTrigger");
    // A new component needs both its include above and a line in this function.
    registry.Register<Extensions::ObservableLongPointerDownTrigger>("ObservableLongPointerDownTrigger");
}

}  // namespace Vantrel
