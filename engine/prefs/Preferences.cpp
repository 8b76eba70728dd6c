#include "engine/prefs/Preferences.h"

#include "engine/core/Paths.h"
#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/SqlitePreferences.h"

namespace engine {
namespace {
std::unique_ptr<Preferences>& Installed() {
    static std::unique_ptr<Preferences> store;
    return store;
}
}  // namespace

std::unique_ptr<Preferences> Preferences::Open(const std::filesystem::path& file) {
    PreferenceFile::Opened opened = PreferenceFile::Open(file);
    return std::make_unique<SqlitePreferences>(std::move(opened.db), std::move(opened.name));
}

std::filesystem::path Preferences::DefaultFile() { return Paths::DataFolder() / "prefs.sqlite3"; }

Preferences& Preferences::Current() {
    std::unique_ptr<Preferences>& store = Installed();
    if (!store) store = Open({});
    return *store;
}

void Preferences::Install(std::unique_ptr<Preferences> store) { Installed() = std::move(store); }

}  // namespace engine
