#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"
#include "game/services/Localize.h"

namespace Vantrel::UI {

// Writes the translation of `key` into the label of type Label on `owner`'s object.
template <class Label>
void LocalizeLabel(const engine::Component& owner, const std::string& key, const char* labelKind) {
    Label* label = owner.GetComponent<Label>();
    if (!label) {
        engine::Log::Error("\"" + owner.GetSceneObject().GetName() + "\" has no " + labelKind + " to show \"" + key +
                           "\" in");
        return;
    }
    label->text = Localize::Instance().Get(key);
}

// Puts the translation of `key` into the label on its own object when it is created.
class LocalizeText : public engine::Component {
public:
    std::string key;

    void OnLocalize();

    static void Fields(engine::FieldList<LocalizeText>& f) { f.Add("key", &LocalizeText::key); }

private:
    void OnCreate() override { OnLocalize(); }
};

}  // namespace Vantrel::UI
