#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"

namespace Vantrel::UI {

// Watches the profile's saves. When one fails (a full disk) its banner tells the player that
// progress is not being saved, for BANNER_SECONDS after the last failure, so saves that fail on
// and off do not make it flicker; the store keeps every change and tries again at each save.
// When a run ends it folds the store's log in, while the player looks at the result and the
// home screen rather than a moving course.
class SaveWatch : public engine::Component {
public:
    static constexpr double BANNER_SECONDS = 5.0;

    engine::Ref<engine::SceneObject> banner;

    static void Fields(engine::FieldList<SaveWatch>& f) { f.Add("banner", &SaveWatch::banner); }

private:
    void OnStart() override;
    void OnUpdate() override;

    bool wasPlaying = false;
    int failedSaves = 0;
    double lastFailure = -BANNER_SECONDS;
};

}  // namespace Vantrel::UI
