#include "game/ui/TapTarget.h"

#include "engine/ui/UiRect.h"

namespace Vantrel::UI {

glm::vec2 ScreenCentreOf(const engine::SceneObject& object) { return engine::FrameOf(object).ScreenRect().Center(); }

}  // namespace Vantrel::UI
