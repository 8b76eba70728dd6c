#pragma once
#include <vector>

#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

// A label whose text may carry <color>, <b> and <size> tags (see ParseRichText).
// Under a canvas it is laid out like any element; outside one it is a label in the 3D scene,
// drawn at its transform.
class RichText : public TextGraphic {
public:
    // The styled runs to draw, from the label's draw colour (canvas groups included), size and weight.
    std::vector<TextRun> Runs() const;

    static void Fields(FieldList<RichText>& f) { f.Inherit<TextGraphic>(); }
};

}  // namespace engine
