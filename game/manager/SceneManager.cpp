/*
 * Switches scenes through the engine's current world and records when the installation first
 * started. OnStart writes the date if there is none and replaces one that cannot be parsed, so
 * later readers normally get a stable value. Dates are written with FormatUtc and read back with
 * ParseUtc, and both sides must keep the same format.
 */
#include "game/manager/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoading.h"
#include "game/util/DateTimeText.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::Manager {
namespace {
std::chrono::system_clock::time_point NowToWholeSeconds() {
    // Whole seconds match the precision of the stored text, yyyy/MM/dd HH:mm:ss.
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}
}  // namespace

void SceneManager::OnCreate() { KeepSingleInstanceAcrossSceneLoads(); }

void SceneManager::OnStart() {
    if (!HasInstalledAt()) {
        SetInstalledAt();
        return;
    }
    const std::string text = EncryptedPlayerPrefs::LoadString(KEY_INSTALLED_AT, "");
    if (Util::DateTimeText::ParseUtc(text)) return;
    // Left as it is, every pause would count the reminders from now, for ever.
    engine::Log::Warning("install date \"" + text +
                         "\" does not read as yyyy/MM/dd HH:mm:ss; it becomes the current time");
    SetInstalledAt();
}

void SceneManager::LoadScene(const std::string& sceneName) { engine::LoadScene(engine::World::Current(), sceneName); }

const std::string& SceneManager::GetScene() const { return engine::ActiveSceneName(engine::World::Current()); }

bool SceneManager::IsActiveScene(std::string_view pName) const { return GetScene() == pName; }

// Only asks whether some text is stored; unreadable text counts too, which is why OnStart parses
// it separately.
bool SceneManager::HasInstalledAt() const { return !EncryptedPlayerPrefs::LoadString(KEY_INSTALLED_AT, "").empty(); }

void SceneManager::SetInstalledAt() {
    EncryptedPlayerPrefs::SaveString(KEY_INSTALLED_AT, Util::DateTimeText::FormatUtc(std::chrono::system_clock::now()));
}

// The fallbacks are not saved here, so until a readable date is stored, calls at different times
// return different moments.
std::chrono::system_clock::time_point SceneManager::GetInstalledAt() const {
    const std::string text = EncryptedPlayerPrefs::LoadString(KEY_INSTALLED_AT, "");
    if (text.empty()) return NowToWholeSeconds();
    if (auto parsed = Util::DateTimeText::ParseUtc(text)) return *parsed;
    engine::Log::Error("install date \"" + text + "\" does not read as yyyy/MM/dd HH:mm:ss; using the current time");
    return NowToWholeSeconds();
}

}  // namespace Vantrel::Manager
