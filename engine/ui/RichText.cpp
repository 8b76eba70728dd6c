/*
 * Parses the label's markup afresh on each call, keeping no runs.
 */
#include "engine/ui/RichText.h"

namespace engine {

std::vector<TextRun> RichText::Runs() const { return ParseRichText(text, {DrawColor(), fontSize, bold}); }

}  // namespace engine
