/*
 * Applies the shared label routine to plain text; a missing label is only logged.
 */
#include "game/services/LocalizeText.h"

#include "engine/ui/TextGraphic.h"

namespace Vantrel::UI {

void LocalizeText::OnLocalize() { LocalizeLabel<engine::Text>(*this, key, "text"); }

}  // namespace Vantrel::UI
