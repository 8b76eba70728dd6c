#pragma once

namespace Vantrel {

// Makes every game component type known to scene and prefab files. Safe to call again.
void RegisterGameComponents();

}  // namespace Vantrel
