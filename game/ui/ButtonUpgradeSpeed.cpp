/*
 * Writes the hit-point rate into a text found by name. The lookup runs at every call and needs no
 * button instance, so the free hit-point button can use it too.
 */
#include "game/ui/ButtonUpgradeSpeed.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/util/Datas.h"

namespace Vantrel::UI {

void ButtonUpgradeSpeed::ShowCurrentPlayerHp() {
    engine::SceneObject* object = engine::Find("current_player_hp");
    engine::Text* label = object ? object->GetComponent<engine::Text>() : nullptr;
    if (!label) {
        engine::Log::Error("no text on a scene object named \"current_player_hp\" to show the hit points in");
        return;
    }
    label->text = std::to_string(Util::Parameter::Datas::GetHpRate());
}

}  // namespace Vantrel::UI
