#pragma once
#include <string_view>

namespace Vantrel::UI {

// Plays the particle effect of the scene object named `objectName`; an error when there is none.
void PlaySceneParticle(std::string_view objectName);

}  // namespace Vantrel::UI
