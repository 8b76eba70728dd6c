#pragma once
#include <cstddef>

namespace engine {

// The data folder (profile, settings.json, analytics) lives in the browser's IndexedDB:
// web/storage.js mounts it and reads it back before the game starts. Writes land in memory;
// these copy them out.
class WebStorage {
public:
    // Copies the folder out when a file in it changed since the last copy (a save, the end of a run).
    void SyncIfChanged();
    // Copies the folder out now (the tab is being hidden and may never come back).
    void Sync();

private:
    std::size_t Fingerprint() const;

    std::size_t synced_ = 0;
};

}  // namespace engine
