/*
 * Enters the concrete UI component types in the registry, each under its class name. Graphic and
 * TextGraphic are left out: their constructors are protected, so they serve only as bases. A new
 * UI component needs its own line here.
 */
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CentredRow.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<UiRect>("UiRect");
    registry.Register<Text>("Text");
    registry.Register<RichText>("RichText");
    registry.Register<Image>("Image");
    registry.Register<Button>("Button");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<CentredRow>("CentredRow");
}

}  // namespace engine
