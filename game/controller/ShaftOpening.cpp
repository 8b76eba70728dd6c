/*
 * Sets the walls' bottom once, at start: an object at y -200 with the default 10 gives -190.
 */
#include "game/controller/ShaftOpening.h"

#include "engine/core/World.h"
#include "engine/scene/ShaftWalls.h"

namespace Vantrel::Controller {

void ShaftOpening::OnStart() {
    if (auto* walls = engine::FindObjectOfType<engine::ShaftWalls>())
        walls->bottomY = GetTransform().GetPosition().y + wallsEndAbove;
}

}  // namespace Vantrel::Controller
