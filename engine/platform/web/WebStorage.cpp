#include "engine/platform/web/WebStorage.h"

#include <filesystem>
#include <functional>
#include <string>

#include <emscripten.h>

#include "engine/core/Paths.h"

namespace engine {

void WebStorage::SyncIfChanged() {
    if (Fingerprint() != synced_) Sync();
}

void WebStorage::Sync() {
    synced_ = Fingerprint();
    EM_ASM({ Module.gatefallSyncStorage(); });
}

// The names, sizes and times of the folder's files: a save changes at least one of them.
std::size_t WebStorage::Fingerprint() const {
    std::size_t hash = 0;
    const auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Paths::DataFolder(), error)) {
        mix(std::hash<std::string>{}(entry.path().filename().string()));
        mix(static_cast<std::size_t>(entry.file_size(error)));
        mix(static_cast<std::size_t>(entry.last_write_time(error).time_since_epoch().count()));
    }
    return hash;
}

}  // namespace engine
