/*
 * Decides when a save is written and which store the running game uses. Save() commits at once or,
 * while a SaveBatch is open, only marks the save as due, and the outermost batch commits it on
 * closing. Current() fills the slot behind Install() with an in-memory store when it is empty.
 */
#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/SqlitePreferences.h"
#include "engine/prefs/StepSaveBatch.h"

namespace engine {
namespace {
std::unique_ptr<Preferences>& Installed() {
    static std::unique_ptr<Preferences> store;
    return store;
}
}  // namespace

std::unique_ptr<Preferences> Preferences::OpenOwn(const std::filesystem::path& file, std::string& heldByAnother) {
    PreferenceFile::Opened opened = PreferenceFile::Open(file);
    heldByAnother = opened.heldByAnother;
    if (!heldByAnother.empty()) return nullptr;
    return std::make_unique<SqlitePreferences>(std::move(opened.db), std::move(opened.name));
}

std::unique_ptr<Preferences> Preferences::Open(const std::filesystem::path& file) {
    std::string heldByAnother;
    if (std::unique_ptr<Preferences> store = OpenOwn(file, heldByAnother)) return store;
    Log::Error("Preferences " + heldByAnother + "; this session's preferences stay in memory");
    // The empty path gives an in-memory store, which no other process can hold, so this never
    // returns null.
    return OpenOwn({}, heldByAnother);
}

std::filesystem::path Preferences::DefaultFile() { return Paths::DataFolder() / "prefs.sqlite3"; }

Preferences& Preferences::Current() {
    std::unique_ptr<Preferences>& store = Installed();
    if (!store) store = Open({});
    return *store;
}

bool Preferences::Save() {
    if (openBatches_ == 0) StepSaveBatch::HoldSavesOfCurrentStep();
    // Counted again, since a batch opened by the call above must defer this save too.
    if (openBatches_ == 0) return Commit();
    saveDue_ = true;
    return true;
}

Preferences::SaveBatch::SaveBatch(Preferences& store) : store_(store) { ++store_.openBatches_; }

Preferences::SaveBatch::~SaveBatch() {
    // With two nested batches the count goes 2, 1, 0, and only the step to 0 commits, once,
    // however many saves were asked for.
    if (--store_.openBatches_ > 0 || !store_.saveDue_) return;
    store_.saveDue_ = false;
    store_.Commit();
}

void Preferences::Install(std::unique_ptr<Preferences> store) { Installed() = std::move(store); }

}  // namespace engine
