/*
 * Applies the shared label routine to rich text; an object without such a label gets a log entry.
 */
#include "game/services/LocalizeRichText.h"

#include "engine/ui/RichText.h"
#include "game/services/LocalizeText.h"

namespace Vantrel::UI {

void LocalizeRichText::OnLocalize() { LocalizeLabel<engine::RichText>(*this, key, "rich text"); }

}  // namespace Vantrel::UI
