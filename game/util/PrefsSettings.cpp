/*
 * Loads the pass phrase and salt that key the preference store, and makes them when the settings
 * file is absent. LoadOrCreate turns away links, folders and devices, writes a fresh file when it
 * finds none, then reads that file through the same parsing and checking as an older one. The
 * SETTINGS table drives both the writing and the reading, so the two agree on names. Loading only
 * returns a result: the values take effect once Install puts them in the process-wide slot that
 * Installed reads.
 */
#include "game/util/PrefsSettings.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "engine/core/Paths.h"
#include "engine/scene/JsonText.h"

namespace Vantrel::Util {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view EXPECTED = "20 characters of A-Z, a-z and 0-9";
// A new file is written beside the old one as settings.json.new-XXXXXX, then renamed over it.
constexpr std::string_view TEMPORARY_SUFFIX = ".new-";
// mkstemp replaces exactly six trailing X characters, so this must match the "XXXXXX" that
// CreateSettingsFile appends; RemoveLeftovers recognises its files by this length.
constexpr std::size_t TEMPORARY_RANDOM_LENGTH = 6;

// Ties a JSON key and an environment variable to the member they fill; the pointer to member lets
// one loop handle both values.
struct Setting {
    const char* key;
    const char* environment;
    std::string PrefsSettings::*value;
};

constexpr std::array<Setting, 2> SETTINGS{{
    {PrefsSettings::PASSPHRASE_KEY, PrefsSettings::PASSPHRASE_ENV, &PrefsSettings::passphrase},
    {PrefsSettings::SALT_KEY, PrefsSettings::SALT_ENV, &PrefsSettings::salt},
}};

// Built on the first call, so it does not depend on the order in which static objects of other
// files are set up. Empty until Install.
std::optional<PrefsSettings>& InstalledSettings() {
    static std::optional<PrefsSettings> settings;
    return settings;
}

PrefsSettingsLoad Failure(std::string message) { return {std::nullopt, std::move(message)}; }
// Marks the content of the file as the problem, which is what lets ProfileStart replace it;
// Failure leaves that flag false.
PrefsSettingsLoad Damaged(std::string message) { return {std::nullopt, std::move(message), true}; }

// write may accept fewer bytes than it was given, so each round drops the accepted part and goes
// on with the rest. An interrupted call is repeated; another error, or no progress at all, gives
// false with the file partly written.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Written to a temporary file of mode 0600 (the secrets are never readable by others, not even
// briefly), flushed, then renamed over `file`: an interrupted start leaves the whole file or none.
std::optional<std::string> CreateSettingsFile(const fs::path& file) {
    json document = json::object();
    // Both values are drawn before the disk is touched, so a failing random source leaves no file
    // behind.
    for (const Setting& setting : SETTINGS) {
        std::optional<std::string> value = PrefsSettings::RandomValue();
        if (!value) return file.string() + ": cannot create: the system's random source failed";
        document[setting.key] = *value;
    }
    // An error here needs no report of its own: without the folder mkstemp fails too, and its
    // reason goes into the message.
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    // In the same folder as the target, because rename can only replace a file in one step within
    // a single file system. mkstemp writes the name it chose back into this string.
    std::string temporary = file.string() + std::string(TEMPORARY_SUFFIX) + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return file.string() + ": cannot create: " + std::strerror(errno);
    // The content is flushed before the rename; in the other order a power cut could leave the
    // final name on an empty or short file.
    bool written = WriteAll(fd, document.dump(2) + "\n") && ::fsync(fd) == 0;
    // close stands left of the && so that it runs even after a failed write; its own failure also
    // counts as one.
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.c_str(), file.c_str()) == 0) {
        // The rename itself lasts once the folder is flushed.
        if (const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
        return std::nullopt;
    }
    // Copied before the clean-up below, which may change errno.
    const std::string reason = std::strerror(errno);
    fs::remove(temporary, ignored);
    return file.string() + ": cannot write the new settings: " + reason;
}

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace

// The length is tested first and counts bytes, so one accented letter in UTF-8 counts as two or
// more. Positions in the message start at 1: a value of the right length beginning "ab-" is
// reported at position 3.
std::optional<std::string> PrefsSettings::Check(const std::string& value) {
    if (value.size() != VALUE_LENGTH)
        return "must be " + std::string(EXPECTED) + ", got " + std::to_string(value.size()) + " characters";
    std::size_t bad = value.find_first_not_of(ALPHABET);
    if (bad != std::string::npos)
        return "must be " + std::string(EXPECTED) + ", got a character outside them at position " +
               std::to_string(bad + 1);
    return std::nullopt;
}

std::optional<std::string> PrefsSettings::RandomValue() {
    // 248 = 4 * 62: bytes from 248 up are rejected so every character is equally likely.
    constexpr unsigned LIMIT = 256 - 256 % ALPHABET.size();
    std::string value;
    // Rejected bytes can leave one batch of 32 short of the 20 characters needed, so batches are
    // drawn until the value is full; bytes left over are dropped.
    while (value.size() < VALUE_LENGTH) {
        std::array<unsigned char, 32> bytes{};
        if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
        for (unsigned char byte : bytes) {
            // Byte 61 and byte 247 both give '9' (247 - 3 * 62 = 61), while 62 starts again at
            // 'A'.
            if (byte < LIMIT && value.size() < VALUE_LENGTH) value += ALPHABET[byte % ALPHABET.size()];
        }
    }
    return value;
}

PrefsSettingsLoad PrefsSettings::LoadOrCreate() { return LoadOrCreate(engine::Paths::DataFolder() / FILE_NAME); }

// The old file is not deleted first: the rename replaces it in one step, and if creation fails
// before that the damaged file is still there. Environment values still override the fresh ones
// when it is read back.
PrefsSettingsLoad PrefsSettings::Remake(const fs::path& file) {
    if (std::optional<std::string> error = CreateSettingsFile(file)) return Failure(*error);
    return LoadOrCreate(file);
}

int PrefsSettings::RemoveLeftovers(const fs::path& file) {
    const std::string prefix = file.filename().string() + std::string(TEMPORARY_SUFFIX);
    std::error_code error;
    int removed = 0;
    for (fs::directory_iterator entry(file.parent_path(), error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code ignored;
        // Prefix and exact length must both fit: "settings.json.new-" has 18 characters, so only
        // names of 24 qualify. is_regular_file follows links, hence the separate test that spares
        // a link to a regular file.
        if (name.size() != prefix.size() + TEMPORARY_RANDOM_LENGTH || !name.starts_with(prefix) ||
            !entry->is_regular_file(ignored) || entry->is_symlink(ignored))
            continue;
        if (fs::remove(entry->path(), ignored)) ++removed;
    }
    return removed;
}

PrefsSettingsLoad PrefsSettings::LoadOrCreate(const fs::path& file) {
    std::error_code ignored;
    // The link itself: writing the new settings over a link would replace it with a file.
    const fs::file_status status = fs::symlink_status(file, ignored);
    if (fs::is_symlink(status)) return Failure(file.string() + ": is a link, expected the settings file itself");
    if (!fs::exists(status)) {
        if (std::optional<std::string> error = CreateSettingsFile(file)) return Failure(*error);
    } else if (!fs::is_regular_file(status)) {
        return Failure(file.string() + ": is a folder or a device, expected the settings file");
    }
    std::ifstream stream(file);
    if (!stream) return Failure(file.string() + ": cannot be read");
    std::ostringstream text;
    text << stream.rdbuf();
    std::string problem;
    const std::optional<json> parsed = engine::ParseJson(text.str(), file.string(), problem);
    // `problem` describes a text that did not parse; valid JSON of another kind, such as an array,
    // has no such message and gets the file name instead.
    if (!parsed || !parsed->is_object())
        return Damaged((parsed ? file.string() + ":" : problem + ";") + " must be a JSON object with " +
                       PASSPHRASE_KEY + " and " + SALT_KEY);
    const json& document = *parsed;

    PrefsSettings settings;
    for (const Setting& setting : SETTINGS) {
        std::string origin = file.string() + ": " + setting.key;
        // The environment is asked first, so a missing or wrongly typed entry does not matter
        // while its variable is set, though the file must still hold a JSON object. A variable set
        // to an empty text counts as given and fails Check with "got 0 characters".
        std::optional<std::string> value = Environment(setting.environment);
        if (value) {
            origin = std::string(setting.environment) + " (overriding " + setting.key + " of " + file.string() + ")";
        } else if (auto found = document.find(setting.key); found == document.end()) {
            return Damaged(origin + " is missing; expected " + std::string(EXPECTED));
        } else if (!found->is_string()) {
            return Damaged(origin + " must be a text of " + std::string(EXPECTED));
        } else {
            value = found->get<std::string>();
        }
        if (std::optional<std::string> problem = Check(*value)) {
            // A bad environment value is not blamed on the file; calling it damaged could get a
            // good settings file replaced.
            const bool fromFile = !Environment(setting.environment);
            return fromFile ? Damaged(origin + " " + *problem) : Failure(origin + " " + *problem);
        }
        settings.*setting.value = *value;
    }
    return {settings, ""};
}

void PrefsSettings::Install(PrefsSettings settings) { InstalledSettings() = std::move(settings); }

// Points into the shared slot, not at a copy, so a later Install changes what the pointer shows.
// Null before the first Install.
const PrefsSettings* PrefsSettings::Installed() {
    const std::optional<PrefsSettings>& settings = InstalledSettings();
    return settings ? &*settings : nullptr;
}

}  // namespace Vantrel::Util
