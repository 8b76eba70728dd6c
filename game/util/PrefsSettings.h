#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Vantrel::Util {

struct PrefsSettingsLoad;

// The pass phrase and salt of the encrypted preference store. They belong to the
// installation, not to the code: kept in settings.json in the data folder, made
// with fresh random values at the first start, overridable from the environment.
struct PrefsSettings {
    std::string passphrase;
    std::string salt;

    static constexpr std::size_t VALUE_LENGTH = 20;
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr const char* PASSPHRASE_KEY = "prefs_passphrase";
    static constexpr const char* SALT_KEY = "prefs_salt";
    static constexpr const char* PASSPHRASE_ENV = "GATEFALL_PREFS_PASSPHRASE";
    static constexpr const char* SALT_ENV = "GATEFALL_PREFS_SALT";

    // Reads Paths::DataFolder()/settings.json (or `file`), creating it when absent;
    // the environment variables override what the file holds. A link is refused, never followed.
    static PrefsSettingsLoad LoadOrCreate();
    static PrefsSettingsLoad LoadOrCreate(const std::filesystem::path& file);
    // Removes the half-made settings files (settings.json.new-XXXXXX) that an interrupted start
    // left beside `file`; how many it removed. Only the process that owns the profile calls it.
    static int RemoveLeftovers(const std::filesystem::path& file);
    // Replaces `file` (a damaged one) with fresh values, then reads it as LoadOrCreate does.
    static PrefsSettingsLoad Remake(const std::filesystem::path& file);

    // An error text when `value` is not VALUE_LENGTH characters of A-Z a-z 0-9.
    static std::optional<std::string> Check(const std::string& value);
    // VALUE_LENGTH characters of that alphabet from the cryptographic random source;
    // nullopt when the source fails.
    static std::optional<std::string> RandomValue();

    // The settings the preference store keys itself with; installing others keys it anew.
    static void Install(PrefsSettings settings);
    static const PrefsSettings* Installed();
};

// Either the settings or a message naming the setting and the file.
struct PrefsSettingsLoad {
    std::optional<PrefsSettings> settings;
    std::string error;
    bool damaged = false;  // the file is there but holds no usable settings (empty, cut short, edited)
    explicit operator bool() const { return settings.has_value(); }
};

}  // namespace Vantrel::Util
