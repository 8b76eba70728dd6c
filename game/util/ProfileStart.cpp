/*
 * Brings up the preference store and then its settings, stopping at the first failure with a text
 * that explains it. The order matters: holding the store is what permits clearing leftovers and
 * making settings beside it, and the settings must be installed before OpensStore can test them
 * against the entries. Whether the store was empty decides what happens to damaged settings: they
 * are remade when no entry depends on them, and reported with instructions otherwise.
 */
#include "game/util/ProfileStart.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/Preferences.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/PrefsSettings.h"

namespace Vantrel::Util::ProfileStart {
namespace {
namespace fs = std::filesystem;

// Starts with a full stop because it is appended to a message that has none.
std::string HowToGoOn(const fs::path& settings, const fs::path& store) {
    return ". Restore the " + settings.filename().string() + " that belongs to the profile " + store.string() +
           " (and unset " + PrefsSettings::PASSPHRASE_ENV + " and " + PrefsSettings::SALT_ENV +
           " if they differ), or start a new profile with --new-profile; the old one is then kept as " +
           store.filename().string() + ".orphaned-<UTC time>";
}
}  // namespace

std::optional<std::string> Open(bool newProfile, bool* heldByAnother) {
    const fs::path store = engine::Preferences::DefaultFile();
    const fs::path settingsFile = engine::Paths::DataFolder() / PrefsSettings::FILE_NAME;
    // Has to come before OpenOwn, so that the store's name is free when the new profile is opened.
    if (newProfile) {
        std::string error;
        const auto aside = engine::PreferenceFile::MoveAside(store, "orphaned", error);
        if (!error.empty()) return store.string() + ": cannot be set aside for a new profile: " + error;
        if (aside) engine::Log::Warning("the old profile is kept as " + aside->string() + "; a new one starts");
    }
    std::string holder;
    std::unique_ptr<engine::Preferences> opened = engine::Preferences::OpenOwn(store, holder);
    // Written on success as well as on refusal; the early return for a failed move above leaves
    // the caller's variable untouched.
    if (heldByAnother) *heldByAnother = !opened;
    // Playing on a throwaway profile would lose all the player earns: the other copy goes first.
    if (!opened) return holder + ". Close the other copy of the game, then start this one again";
    engine::Preferences::Install(std::move(opened));
    // The store is ours now, so nobody else is writing new settings beside it.
    PrefsSettings::RemoveLeftovers(settingsFile);
    const bool storeIsEmpty = engine::Preferences::Current().Keys().empty();
    // New settings could not open the entries either: none are made beside them (unless the
    // environment gives both values).
    std::error_code ignored;
    // One variable is not enough: the other value would come from a newly made file and could not
    // match the existing entries.
    const bool fromEnvironment = std::getenv(PrefsSettings::PASSPHRASE_ENV) && std::getenv(PrefsSettings::SALT_ENV);
    if (!storeIsEmpty && !fromEnvironment && !fs::exists(fs::symlink_status(settingsFile, ignored)))
        return settingsFile.string() + " is missing" + HowToGoOn(settingsFile, store);

    PrefsSettingsLoad settings = PrefsSettings::LoadOrCreate(settingsFile);
    // Only a damaged file is remade. A link or a bad environment value leaves `damaged` false and
    // is reported, since fresh values in the file would not cure it.
    if (!settings && settings.damaged && storeIsEmpty) {
        engine::Log::Warning(settings.error + "; the profile is empty, so new settings are made");
        settings = PrefsSettings::Remake(settingsFile);
    }
    if (!settings) return settings.error + (storeIsEmpty ? "" : HowToGoOn(settingsFile, store));
    PrefsSettings::Install(*settings.settings);
    if (!EncryptedPlayerPrefs::OpensStore())
        return settingsFile.string() + " does not open the profile " + store.string() +
               ": its pass phrase and salt are not those the profile was made with" + HowToGoOn(settingsFile, store);
    return std::nullopt;
}

}  // namespace Vantrel::Util::ProfileStart
