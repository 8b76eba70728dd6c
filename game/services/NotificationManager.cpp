/*
 * Schedules local reminders when the application pauses and cancels them when it resumes.
 * Initialize subscribes OnApplicationPause to the engine's pause stream, behind a filter that
 * drops both kinds of event while no scene is loaded. The handler counts from the installation
 * time held by the scene manager, not from the moment of the pause.
 */
#include "game/services/NotificationManager.h"

#include "engine/core/World.h"
#include "engine/rx/ApplicationPause.h"
#include "engine/scene/SceneLoading.h"
#include "engine/services/Services.h"
#include "game/manager/SceneManager.h"
#include "game/services/NotificationFactory.h"

namespace CommonLibrary {
namespace {
// A scene is loaded (the engine's build index 0 or more).
bool SceneIsLoaded() {
    engine::World* world = engine::World::CurrentOrNull();
    return world && !engine::ActiveSceneName(*world).empty();
}
}  // namespace

void NotificationManager::Initialize() {
    pauseSubscription = engine::rx::ApplicationPause()
                            .AsObservable()
                            .Where([](bool) { return SceneIsLoaded(); })
                            .Subscribe([](bool paused) { OnApplicationPause(paused); });
}

void NotificationManager::OnApplicationPause(bool paused) {
    INotification& notification = NotificationFactory::GetNotification();
    if (!paused) {
        notification.RemoveAll();
        return;
    }
    auto* sceneManager = Vantrel::Manager::SceneManager::Instance();
    if (!sceneManager) return;  // no scene manager in this scene: nothing to count from
    const auto installed = sceneManager->GetInstalledAt();
    const auto now = std::chrono::system_clock::now();
    const std::string title = engine::Services::SystemInfo().ProductName();
    // The bound is exclusive, so a value of 7 gives days 1 to 6. Paused two and a half days after
    // installation, days 1 and 2 come out negative and are skipped, and day 3 is set 43200 seconds
    // ahead.
    for (std::int32_t day = 1; day < AFTER_DAY_INSTALL; ++day) {
        const auto until = installed + std::chrono::days(day) - now;
        const auto seconds = static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(until).count());
        if (seconds >= 0) notification.Set(title, REMINDER_TEXT, seconds);
    }
}

}  // namespace CommonLibrary
