#pragma once
#include "engine/core/Component.h"
#include "game/model/Player.h"

namespace Vantrel::UI {

// The player's profile for a control of the home screen or a dialog; null, with an error
// naming `asker`'s object, when the scene holds no profile.
Model::Player* CurrentPlayer(const engine::Component& asker);

}  // namespace Vantrel::UI
