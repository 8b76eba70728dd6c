/*
 * Asks the preferences for a checkpoint when a run ends and shows a banner for a while after a
 * failed save.
 */
#include "game/ui/SaveWatch.h"

#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/util/AppUtil.h"

namespace Vantrel::UI {

void SaveWatch::OnStart() {
    wasPlaying = AppUtil::IS_PLAYING;
    // Failures from before this start are the baseline, so only later ones count as new.
    failedSaves = engine::Preferences::Current().FailedSaves();
}

void SaveWatch::OnUpdate() {
    engine::Preferences& store = engine::Preferences::Current();
    // Holds only on the update where playing has just stopped, so the checkpoint is not repeated
    // every frame.
    if (wasPlaying && !AppUtil::IS_PLAYING) store.Checkpoint();
    wasPlaying = AppUtil::IS_PLAYING;
    const double now = engine::Time::RealtimeSinceStartup();
    if (store.FailedSaves() != failedSaves) {
        failedSaves = store.FailedSaves();
        lastFailure = now;
    }
    const bool shown = now - lastFailure < BANNER_SECONDS;
    if (banner && banner->IsActiveSelf() != shown) banner->SetActive(shown);
}

}  // namespace Vantrel::UI
