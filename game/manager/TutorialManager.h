#pragma once
#include "engine/core/Component.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::Manager {

// The tutorial stage, read afresh from the store at every query.
class TutorialManager : public engine::Component {
public:
    static bool IsFirstPlay() { return EncryptedPlayerPrefs::LoadBool("IS_FIRST_PLAY", true); }
    static bool IsSecondPlay() { return EncryptedPlayerPrefs::LoadBool("IS_SECOND_PLAY", false); }
    static bool IsFirstLevelupPower() { return EncryptedPlayerPrefs::LoadBool("IS_FIRST_LEVELUP_POWER", true); }
    // Every power level-up, bought or free, tells the tutorial; the first one ends that stage.
    static void PowerLevelledUp() {
        if (IsFirstLevelupPower()) EncryptedPlayerPrefs::SaveBool("IS_FIRST_LEVELUP_POWER", false);
    }
};

}  // namespace Vantrel::Manager
