#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace Vantrel::UI {

// Puts the translation of `key` into the rich text label on its own object when it is created.
class LocalizeRichText : public engine::Component {
public:
    std::string key;

    void OnLocalize();

    static void Fields(engine::FieldList<LocalizeRichText>& f) { f.Add("key", &LocalizeRichText::key); }

private:
    void OnCreate() override { OnLocalize(); }
};

}  // namespace Vantrel::UI
